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
//   l.sql = [](ExportacaoSagres& e) { return "SELECT ..." + FiltroPeriodo(e, ...); };
//   l.validacoes = {{Vazio("NOME"), "INFORME ...", "DENOMINACAO ...", Coluna("PROGRAMA")}};
//   l.campos = {UnidadeGestora(), Codigo(4, "PROGRAMA"), ..., Zeros()};
//
// The line length is the sum of the field widths; every field is checked against its width
// when the line is built (a CompletaZeros field is a minimum width: it is padded, never cut).

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

#include "export/ExportacaoSagres.h"
#include "platform/Decimal.h"

namespace fb {
class Query;
}

// The current record as fields and validations see it.
class Registro {
 public:
  Registro(const fb::Query& query, ExportacaoSagres& run) : m_query(query), m_run(run) {}
  QVariant valor(const QString& coluna) const;
  // The column as text: empty for NULL, a date as dd/mm/yyyy, an amount as plain text.
  QString texto(const QString& coluna) const;
  Decimal decimal(const QString& coluna) const;  // NULL or not a number: 0
  ExportacaoSagres& run() const { return m_run; }

 private:
  const fb::Query& m_query;
  ExportacaoSagres& m_run;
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
Campo CompletaZeros(int largura, const QString& coluna);  // ZerosEsquerda, not cut
Campo Zeros();                                      // raw 6 of zeros: "000000"
Campo Fixo(const QString& texto);                   // the text itself, raw, its own width
Campo Exercicio();                                  // the exercise year, raw 4
Campo Data(const QString& coluna);                  // FormataData (ddmmyyyy), raw 8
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

// Conditions and keys for validations.
std::function<bool(const Registro&)> Vazio(const QString& coluna);  // NULL or blank
ValorRegistro Coluna(const QString& coluna);                        // the column as text

struct Layout {
  QString arquivo;   // "Programas.txt"
  QString titulo;    // caption shown while it runs
  int numeroErro = 0;
  QString tag;       // error tag
  // Rebuilds FILTRO_EMPRESA and FILTRA_DATA of the run state and returns the query.
  std::function<QString(ExportacaoSagres&)> sql;
  QVector<Validacao> validacoes;
  QVector<Campo> campos;
  // Optional: called for each record before its validations and its line. Values that several
  // validations and fields of one record share are derived here, once per record.
  std::function<void(const Registro&)> preparaRegistro;

  int largura() const;  // the sum of the field widths (the least width of a line)
};

// Runs one layout: the shared run of every generator.
void GeraLayout(ExportacaoSagres& run, const Layout& layout);

// The line of one record (fields in order, each exactly its width).
QString LinhaDoRegistro(const Layout& layout, const Registro& registro);

// Period filter: empty in January; otherwise the three pieces around sDtIni and sDtFim.
QString FiltroPeriodo(const ExportacaoSagres& run, const QString& abre, const QString& meio,
                      const QString& fecha);
// Entity filter rule A: empty when consolidated; otherwise abre + EMPRESAS_UG + fecha.
QString FiltroEmpresaA(const ExportacaoSagres& run, const QString& abre,
                       const QString& fecha = QStringLiteral("))"));
// Entity filter rule B: empty when consolidated; " AND E.TIPO IN (1,2) " for a prefeitura;
// otherwise rule A.
QString FiltroEmpresaB(const ExportacaoSagres& run, const QString& abre,
                       const QString& fecha = QStringLiteral("))"));
