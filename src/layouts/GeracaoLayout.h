#pragma once
// The generator run that every SAGRES layout shares, budget and accounting alike. A layout states
// only what is its own — file name, caption, error number and tag, its SQL with its filters, its
// validations and its fields (width and rule, in layout order) — and GeraLayout does the rest:
// status, the file, caption, query, validations, lines, progress and the cancel check.
//
// A layout reads like its layout table:
//
//   Layout l;
//   l.arquivo = "Programas.txt"; l.titulo = "2. PROGRAMAS"; l.numeroErro = 3; l.tag = "PROGRAMAS";
//   l.sql = [](ContextoGeracao& e) { return "SELECT ..." + FiltroPeriodo(e, ...); };
//   l.validacoes = {{Vazio("NOME"), "INFORME ...", "DENOMINACAO ...", Coluna("PROGRAMA")}};
//   l.campos = {UnidadeGestora(), Codigo(4, "PROGRAMA"), ..., Zeros()};
//
// The line length is the sum of the field widths; every field is checked against its width
// when the line is built (a CompletaZeros field is a minimum width: it is padded, never cut).

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "layouts/ContextoGeracao.h"
#include "platform/ComoDecimal.h"
#include "platform/Decimal.h"

namespace fb {
class Query;
}

// The rows of a layout's query, read once: the run takes them from the database in one pass
// (the query is sent once, its transaction ends when the last row is read) and counts them for
// the progress bar from what it read.
class RegistrosConsulta {
 public:
  RegistrosConsulta();
  // Reads every remaining row of an open query.
  explicit RegistrosConsulta(fb::Query& query);

  int tamanho() const { return int(m_linhas.size()); }
  // The first column of that name, without regard to case; -1 when the query has none (a select
  // list may name two columns alike: the first is the one the fields read).
  int indice(const QString& coluna) const;
  const QVariant& valor(int linha, int coluna) const { return m_linhas[linha][coluna]; }
  const QStringList& colunas() const { return m_colunas; }
  // Tells one reading from another (column positions are kept per reading).
  quint64 serie() const { return m_serie; }

 private:
  quint64 m_serie;
  QStringList m_colunas;
  QHash<QString, int> m_indices;
  QVector<QVector<QVariant>> m_linhas;
};

// A column that a field or validation reads: its position is looked up in the query's columns
// once per layout run (the first record), not by name for every record.
class ColunaRegistro {
 public:
  explicit ColunaRegistro(QString nome) : m_nome(std::move(nome)) {}
  const QString& nome() const { return m_nome; }

 private:
  friend class Registro;
  QString m_nome;
  mutable quint64 m_serie = 0;  // the reading whose position m_indice is; 0: none yet
  mutable int m_indice = -1;
};

// The current record as fields and validations see it.
class Registro {
 public:
  Registro(const RegistrosConsulta& registros, int linha, ContextoGeracao& run)
      : m_registros(registros), m_linha(linha), m_run(run) {}
  // A column by name. Throws fb::Error when the query has no such column.
  QVariant valor(const QString& coluna) const;
  QVariant valor(const ColunaRegistro& coluna) const;
  // The column as text: empty for NULL, a date as dd/mm/yyyy, an amount as plain text.
  QString texto(const QString& coluna) const { return ComoTexto(valor(coluna)); }
  QString texto(const ColunaRegistro& coluna) const { return ComoTexto(valor(coluna)); }
  // The column as an exact decimal (ComoDecimal): NULL or not a number is 0,00.
  Decimal decimal(const QString& coluna) const { return ComoDecimal(valor(coluna)); }
  Decimal decimal(const ColunaRegistro& coluna) const { return ComoDecimal(valor(coluna)); }
  ContextoGeracao& run() const { return m_run; }

  static QString ComoTexto(const QVariant& v);

 private:
  const QVariant& celula(int indice, const QString& nome) const;
  const RegistrosConsulta& m_registros;
  int m_linha;
  ContextoGeracao& m_run;
};

using ValorRegistro = std::function<QString(const Registro&)>;

// How a field's value becomes its characters.
enum class RegraCampo {
  Codigo,  // code n: FormataCodigo(value, n), cut or padded to n
  Texto,   // text n: LimpaTexto(value), cut or padded to n
  Bruto,   // raw n: CompletaEspacos(n, value), no cleaning
  Valor,   // value n: Arredonda2(amount, 2) with a decimal comma, then FormataValor(..., n)
  ZerosEsquerda,  // ZerosEsquerda(value, n): padded with zeros to n, never cut (n is a minimum)
};

struct Campo {
  int largura = 0;
  RegraCampo regra = RegraCampo::Bruto;
  ValorRegistro valor;  // the field's content before its rule
};

// Field constructors, named after the layout tables' rule words.
Campo UnidadeGestora(int entidade = 0);             // CodigoUnidadeGestora(entidade), 6
Campo UnidadeGestoraDaColuna(const QString& coluna);  // CodigoUnidadeGestora(column), 6
Campo Codigo(int largura, const QString& coluna);
Campo Codigo(int largura, ValorRegistro valor);
Campo Texto(int largura, const QString& coluna);
Campo Texto(int largura, ValorRegistro valor);
Campo Bruto(int largura, const QString& coluna);
Campo Bruto(int largura, ValorRegistro valor);
Campo Valor(int largura, const QString& coluna);
Campo Valor(int largura, ValorRegistro valor);
Campo CompletaZeros(int largura, const QString& coluna);  // ZerosEsquerda, not cut
// ZerosEsquerda(value, n) then CompletaEspacos(n, ...): padded with zeros on the left, cut to n.
Campo ZerosNaLargura(int largura, const QString& coluna);
Campo Zeros();                                      // raw 6 of zeros: "000000"
Campo Fixo(const QString& texto);                   // the text itself, raw, its own width
Campo Exercicio();                                  // the exercise year, raw 4
Campo Data(const QString& coluna);                  // FormataData (ddmmyyyy), raw 8
Campo Ano(const QString& coluna);  // the four-digit year of a date (1899 when missing), raw 4
// A commitment number in the court's form: FormataUnidade(column, TipoNEMPG), then code 7.
Campo NumeroEmpenho(const QString& coluna = QStringLiteral("NEMPG"));
// An amount without its sign: Arredonda2 with 2 decimals, then code n (the code rule drops the
// "-"; the layout carries the direction elsewhere, or has none).
Campo ValorSemSinal(int largura, const QString& coluna);
// Unit (code 5), function (code 2), subfunction (code 3), programme (code 4), action (code 4) of
// an appropriation line, then "000000": the 28 characters that follow the managing unit and year.
QVector<Campo> ClassificacaoFuncional();

struct Validacao {
  std::function<bool(const Registro&)> falha;  // true when the record has the problem
  QString solucao;                             // guidance
  QString erro;                                // error description
  ValorRegistro chave;                         // key; empty function: empty key
  // Optional: an error description that names values of the record, used in place of `erro`.
  ValorRegistro erroDoRegistro = {};
};

// The characters of a value n field: the amount's text (as a column's text: "1234.5") rounded by
// Arredonda2 with 2 decimals and a decimal comma, then FormataValor and cut or padded to n; text
// that is not a number counts as 0.
QString CampoValor(const QString& valor, int largura);

// Conditions and keys for validations.
std::function<bool(const Registro&)> Vazio(const QString& coluna);  // NULL or blank
ValorRegistro Coluna(const QString& coluna);                        // the column as text

// A file that stops before its query because data it needs are not ready (items without their
// court relationship, say): the run shows the message, writes nothing for the file, leaves no
// file behind and goes on with the next file (ContextoGeracao::InterrompeArquivo).
struct InterrupcaoArquivo {
  // Asked once, after the file's SQL was built (its filters are set): true stops the file.
  std::function<bool(ContextoGeracao&)> condicao;
  QString texto;
  QString titulo;
  IconeMensagem icone = IconeMensagem::Informacao;
  // Optional: a text that names what the run found, used in place of `texto`.
  std::function<QString(ContextoGeracao&)> textoDoRun = {};
};

struct Layout {
  QString arquivo;   // "Programas.txt"
  QString titulo;    // caption shown while it runs
  int numeroErro = 0;
  QString tag;       // error tag
  // Rebuilds FILTRO_EMPRESA and FILTRA_DATA of the run state and returns the query.
  std::function<QString(ContextoGeracao&)> sql;
  // Optional: values bound to the query's "?" markers, in order. A value a person typed (the
  // managing-unit box, say) reaches the query this way, never as SQL text.
  std::function<QVariantList(ContextoGeracao&)> parametros;
  // Optional: the check that stops the file before its query.
  std::optional<InterrupcaoArquivo> interrupcao;
  // Optional: a fixed line written before the first record when the query returns records; it
  // has the layout's width like every record line.
  std::function<QString(ContextoGeracao&)> linhaInicial;
  // Optional: a fixed line written after the last record when the query returns records; it has
  // the layout's width like every record line.
  std::function<QString(ContextoGeracao&)> linhaFinal;
  QVector<Validacao> validacoes;
  QVector<Campo> campos;
  // Optional: called for each record before its validations and its line. Values that several
  // validations and fields of one record share are derived here, once per record.
  std::function<void(const Registro&)> preparaRegistro;
  // Optional: called after preparaRegistro; true leaves the record out of the file: it gets no
  // validation and no line (the progress still counts it). For a rule that drops records only
  // once values the query cannot give are known.
  std::function<bool(const Registro&)> omiteRegistro;

  int largura() const;  // the sum of the field widths (the least width of a line)
};

// Runs one layout: the shared run of every generator.
void GeraLayout(ContextoGeracao& run, const Layout& layout);

// The line of one record (fields in order, each exactly its width).
QString LinhaDoRegistro(const Layout& layout, const Registro& registro);

// A date of the run state (sDtIni, sDtFim: 'dd.mm.yyyy', apostrophes included). Throws
// std::invalid_argument when it is not a date.
QDate DataDaRemessa(const QString& literal);
// Period filter: empty in January; otherwise the three pieces around sDtIni and sDtFim.
QString FiltroPeriodo(const ContextoGeracao& run, const QString& abre, const QString& meio,
                      const QString& fecha);
// Entity filter rule A: empty when consolidated; otherwise abre + EMPRESAS_UG + fecha.
QString FiltroEmpresaA(const ContextoGeracao& run, const QString& abre,
                       const QString& fecha = QStringLiteral("))"));
// Entity filter rule B: empty when consolidated; " AND E.TIPO IN (1,2) " for a prefeitura;
// otherwise rule A.
QString FiltroEmpresaB(const ContextoGeracao& run, const QString& abre,
                       const QString& fecha = QStringLiteral("))"));
