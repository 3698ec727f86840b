/*
 * Generates four SAGRES files: the bank-account register, the relation of bank accounts to sources
 * of funds, and the relations of extra-budgetary revenue and expense items to the court's codes.
 * Each generator fills a `Layout` with the file name, caption, statement, checks and fields, and
 * hands it to `GeraLayout`. Both bank files build their filters through `FiltrosContas`, which
 * also stores them in the run's shared state. The two relation files differ only in a
 * `RelacaoExtra` that their generator fills before passing it to `GeraRelacaoExtra`. Values needed
 * once per file sit in shared pointers captured by the lambdas, so every copy of a lambda fills
 * and reuses the same cache.
 */
#include "layouts/accounting/ContasBancarias.h"

#include <QSet>
#include <memory>
#include <optional>
#include <stdexcept>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/Configuracao.h"
#include "base/TabelasTCE.h"
#include "base/Tdm.h"
#include "base/TipoContaBancaria.h"

// ---- Rules -----------------------------------------------------------------------------------

bool BancoInvalido(const QString& BANCO, const QString& BALCO) {
  // Only the digits count: "0-0" gives "00", which is 0 and so invalid unless BALCO begins with
  // "3111"; "001" gives 1 and is valid; a text without digits gives "" and is never reported.
  const QString digitos = SoNumeros(BANCO);
  return !digitos.isEmpty() && digitos.toULongLong() == 0 && !BALCO.startsWith(u"3111");
}

// One letter is allowed as a check letter, so "1234X" passes while "12A4B" has two letters and
// fails.
bool ContaInvalida(const QString& CONTA) { return SoLetras(CONTA).size() > 1; }

QString EstadoContaBancaria(const QDate& encerramento, const QDate& primeiroDia) {
  return encerramento.isValid() && encerramento > primeiroDia ? QStringLiteral("0")
                                                              : QStringLiteral("1");
}

// The pieces after the unit line up with fields 7-19, 20-25, 26-28, 29-32, 33 and 34-39 of the
// relation record, so the line has the record's width only when the unit code is six characters
// long.
QString LinhaCaixaFontePagadora(const QString& unidadeGestora) {
  return unidadeGestora + QStringLiteral("0000000000000")  // account
         + QStringLiteral("000000")                        // agency
         + QStringLiteral("000")                           // bank
         + QStringLiteral("0000")                          // source
         + QStringLiteral("1")                             // kind
         + QStringLiteral("000000");
}

QString MensagemSemRelacionamentoExtra(const QString& tipo) {
  // The entries are joined by carriage returns, so each one becomes a line of the message and the
  // two empty entries become blank lines between its paragraphs.
  return QStringList{QStringLiteral("Existem Registro Sem Relacionamento de ") + tipo +
                         QStringLiteral(" Extra "),
                     QString(),
                     QStringLiteral("Caso tenha Efetuado o Relacionamento Anteriormente basta "
                                    "acessar o Menu >>"),
                     QStringLiteral("Relacionamento das Tabelas >>"),
                     QStringLiteral("        Relacionamento ") + tipo + QStringLiteral(" Extra"),
                     QStringLiteral("então Será Exibido a Mensagem: "),
                     QStringLiteral("        Informações Salvas Com Sucesso!"),
                     QString(),
                     QStringLiteral("Caso não tenha Relacionado Ainda Será Necessário "
                                    "Relacionar...")}
      .join(u'\r');
}

namespace {

// The filters of both bank files: the entities of the managing unit, and the accounts of court
// account 111110100 left out; outside January only the accounts inserted in the period.
QString FiltrosContas(ContextoGeracao& e, const QString& balcoTce) {
  // The entity filter and the date filter are both written into `e.estado` as well as returned, so
  // any code that reads those fields later sees the bank-account filters.
  e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (DESCON.EMPRESA IN("));
  // The court-account column is passed in because the register filters on DESCON's column and the
  // relation file filters on DESCON_DETALHE's column.
  const QString fora = QStringLiteral(" WHERE ") + balcoTce + QStringLiteral(" NOT LIKE '111110100%'");
  // The date filter is left out only when `mes()` is "01"; in every other month the DT_INSERIR
  // range is added after the court-account condition.
  e.estado.FILTRA_DATA = e.estado.mes() == u"01"
                             ? fora + u' '
                             : fora + FiltroPeriodo(e, QStringLiteral(" AND (DESCON.DT_INSERIR >= "),
                                                    QStringLiteral(" AND DESCON.DT_INSERIR<= "),
                                                    QStringLiteral(")"));
  // The order is needed: FILTRA_DATA opens the WHERE clause and the entity filter starts with "
  // AND", so the entity filter can only follow it.
  return e.estado.FILTRA_DATA + e.estado.FILTRO_EMPRESA;
}

// The solution text shared by four of the register's five checks; the account-number check has its
// own wording.
const QString kManutencaoContas =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

}  // namespace

// `primeiroDia` starts as an empty optional; the first record that needs it fills it and every
// later record reuses it.
void CadastroContas(ContextoGeracao& run) {
  // The first day of the period, read once for the file.
  auto primeiroDia = std::make_shared<std::optional<QDate>>();

  Layout l;
  l.arquivo = QStringLiteral("CadastroContaBancaria.txt");
  l.titulo = QStringLiteral("5. CADASTRO DE CONTA BANCÁRIA");
  l.numeroErro = 7;
  l.tag = QStringLiteral("CADASTRO DE CONTA BANCARIA");
  // DISTINCT merges only the joined rows that agree in every selected column, so an account whose
  // detail rows give different TIPOCONTA values appears once for each value.
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT DISTINCT   DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, "
               "DESCON.EMPRESA, DESCON.CONTAC, DESCON.DATA_ENCERRA, DESCON.BALCO,   ") +
           TipoContaBancaria(QStringLiteral("A.BALCO_TCE")) +
           QStringLiteral(" AS TIPOCONTA FROM DESCON INNER JOIN DESCON_DETALHE A ON A.CONTA = DESCON.CONTA ") +
           FiltrosContas(e, QStringLiteral("DESCON.BALCO_TCE"));
  };
  // Every check below lists its error under the record's account number.
  const ValorRegistro conta = Coluna(QStringLiteral("CONTA"));
  // Each check is a test that is true for a wrong record, the solution text, the error text and
  // the key. A RECUR shorter than five characters, such as "CX 1", gets the same error as an empty
  // one.
  l.validacoes = {
      {[](const Registro& r) {
         return BancoInvalido(r.texto(QStringLiteral("BANCO")), r.texto(QStringLiteral("BALCO")));
       },
       kManutencaoContas, QStringLiteral("NUMERO DO BANCO INVALIDO"), conta},
      {[](const Registro& r) { return ContaInvalida(r.texto(QStringLiteral("CONTA"))); },
       QStringLiteral(" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, "
                      "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"),
       QStringLiteral("CÓDIGO DA CONTA INVALIDO"), conta},
      {Vazio(QStringLiteral("AGENCIA")), kManutencaoContas,
       QStringLiteral("NUMERO DA AGENCIA INVALIDO"), conta},
      {Vazio(QStringLiteral("RECUR")), kManutencaoContas, QStringLiteral("TITULO DA CONTA INVALIDO"),
       conta},
      {[](const Registro& r) { return r.texto(QStringLiteral("RECUR")).size() < 5; },
       kManutencaoContas, QStringLiteral("TITULO DA CONTA INVALIDO"), conta},
  };
  // The widths add up to 6 + 13 + 1 + 3 + 6 + 60 + 1 = 90 characters, and `Zeros` fills columns 91
  // to 96.
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(13, QStringLiteral("CONTA")),                // 7-19
      Bruto(1,
            [primeiroDia](const Registro& r) {
              // `DataDaRemessa` runs on the first record only; its result stays in the shared
              // optional for the rest of the file.
              if (!*primeiroDia) *primeiroDia = DataDaRemessa(r.run().estado.sDtIni);
              // A null DATA_ENCERRA converts to an invalid QDate, which `EstadoContaBancaria`
              // treats as never closed and so gives "1".
              return EstadoContaBancaria(r.valor(QStringLiteral("DATA_ENCERRA")).toDate(),
                                         **primeiroDia);
            }),                                           // 20
      Codigo(3, QStringLiteral("BANCO")),                 // 21-23
      Codigo(6, QStringLiteral("AGENCIA")),               // 24-29
      Texto(60, QStringLiteral("RECUR")),                 // 30-89
      Bruto(1, QStringLiteral("TIPOCONTA")),              // 90
      Zeros(),                                            // 91-96
  };
  GeraLayout(run, l);
}

// This file sets no checks and no error number; it has only the statement, the first line and the
// fields.
void RelacionamentoCCorrenteFontePagadora(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt");
  l.titulo = QStringLiteral("6. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA");
  // The LEFT JOIN keeps detail rows that have no matching VINCODIGO, and their source becomes
  // '0000', so every detail row still produces a line.
  l.sql = [](ContextoGeracao& e) {
    return QStringLiteral(
               "SELECT DISTINCT DESCON.EMPRESA, DESCON.CONTA, DESCON.AGENCIA, DESCON.BANCO, "
               "COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS FONTE,   ") +
           TipoContaBancaria(QStringLiteral("DESCON_DETALHE.BALCO_TCE")) +
           QStringLiteral(" AS TIPOCONTA FROM DESCON_DETALHE INNER JOIN DESCON ON DESCON.CONTA = "
                          "DESCON_DETALHE.CONTA  LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = "
                          "DESCON_DETALHE.VINGRUPO AND VINCODIGO.VINCODIGO = "
                          "DESCON_DETALHE.VINCODIGO ") +
           FiltrosContas(e, QStringLiteral("DESCON_DETALHE.BALCO_TCE"));
  };
  // The cash line is written with the managing unit that `CodigoUnidadeGestora` returns for code
  // 0, whatever entities the run selected.
  l.linhaInicial = [](ContextoGeracao& e) {
    return LinhaCaixaFontePagadora(e.CodigoUnidadeGestora(0));
  };
  // Agency comes before bank in this file, the reverse of the register's order. The widths add up
  // to 33 characters, and `Zeros` fills columns 34 to 39.
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(13, QStringLiteral("CONTA")),                // 7-19
      Codigo(6, QStringLiteral("AGENCIA")),               // 20-25
      Codigo(3, QStringLiteral("BANCO")),                 // 26-28
      Bruto(4, QStringLiteral("FONTE")),                  // 29-32
      Bruto(1, QStringLiteral("TIPOCONTA")),              // 33
      Zeros(),                                            // 34-39
  };
  GeraLayout(run, l);
}

// ---- Relations of the extra-budgetary items ------------------------------------------------

namespace {

// The court's codes of extra-budgetary revenue or expense, read once for the file. A missing
// table file turns the court-code check off.
class CodigosTCE {
 public:
  explicit CodigosTCE(TabelaTCE tabela) : m_tabela(tabela) {}
  // True when the table is there and does not hold the code's digits.
  bool desconhecido(const QString& codigo) {
    // The table is loaded on the first call only; `m_lida` stops later calls from loading it
    // again, whether or not the load succeeded.
    if (!m_lida) {
      m_lida = true;
      ClientDataSet cds;
      // When the table cannot be loaded, `m_codigos` stays empty, and `desconhecido` then returns
      // false for every code.
      if (CarregaTabelaTCE(PastaSistema(QStringLiteral("TD")), m_tabela, cds)) {
        m_codigos.emplace();
        for (cds.first(); !cds.eof(); cds.next())
          m_codigos->insert(cds.text(QStringLiteral("CODIGO")).trimmed());
      }
    }
    // The code is reduced to its digits before the look-up, e.g. "2188.101" is looked up as
    // "2188101".
    return m_codigos && !m_codigos->contains(SoNumeros(codigo));
  }

 private:
  TabelaTCE m_tabela;
  bool m_lida = false;
  std::optional<QSet<QString>> m_codigos;
};

// What the two relation files differ in.
struct RelacaoExtra {
  QString arquivo, titulo, tag, solucao;
  int numeroErro = 0;
  QString tipo;  // "Receita" or "Despesa"
  QString erroRelacionado, erroSemCodigo;
  TabelaTCE tabela;
  // The statement built by both generators also stores the entity filter in
  // `e.estado.FILTRO_EMPRESA`, and `semRelacionamento` reads that field.
  std::function<QString(ContextoGeracao&)> sql;
  // The count of the items marked for export without a court code (the file stops when any).
  std::function<qlonglong(ContextoGeracao&)> semRelacionamento;
  // The key of an item without court account; empty function: an empty key.
  std::function<QString(ContextoGeracao&)> chaveSemConta;
};

// Both relation files: the items marked for export with their court account and code, checked
// against the court's table, after a stop when any item has no court code at all.
//
// The keys of the court-code errors come from the record itself (the query's rows are distinct
// on entity, court code and court account, so a column added to find the item would add lines):
// an unknown code is listed under its court account and the code ("218810100 99999999", the code
// alone when the account is empty), an empty code under the court account alone — the
// relationship screen lists the items by their court account.
void GeraRelacaoExtra(ContextoGeracao& run, const RelacaoExtra& p) {
  // Shared pointers let every copy of the check lambdas use one table read and one empty-account
  // key for the whole file.
  auto codigos = std::make_shared<CodigosTCE>(p.tabela);
  auto chaveSemConta = std::make_shared<std::optional<QString>>();
  // `semConta` is an empty function when the generator leaves `chaveSemConta` unset, as the
  // expense file does; the error key is then empty.
  auto semConta = p.chaveSemConta;

  Layout l;
  l.arquivo = p.arquivo;
  l.titulo = p.titulo;
  l.numeroErro = p.numeroErro;
  l.tag = p.tag;
  l.sql = p.sql;
  // The count is copied into the lambda so that the Layout holds its own function rather than a
  // reference into `p`.
  auto semRelacionamento = p.semRelacionamento;
  // The file stops with the `tipo`-specific message as soon as the count finds at least one item
  // with a null court code.
  l.interrupcao = InterrupcaoArquivo{
      [semRelacionamento](ContextoGeracao& e) { return semRelacionamento(e) >= 1; },
      MensagemSemRelacionamentoExtra(p.tipo), QStringLiteral("ATENÇÃO"), IconeMensagem::Informacao};
  // Both columns are trimmed, so a value made only of blanks counts as empty in every check.
  const auto codigo = [](const Registro& r) { return r.texto(QStringLiteral("COD_TCE")).trimmed(); };
  const auto conta = [](const Registro& r) { return r.texto(QStringLiteral("BALCO_TCE")).trimmed(); };
  l.validacoes = {
      {Vazio(QStringLiteral("BALCO_TCE")), p.solucao,
       QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"),
       [semConta, chaveSemConta](const Registro& r) {
         // Every record with an empty court account is listed under one key: the first such record
         // computes it through `chaveSemConta`, and the rest reuse it.
         if (!semConta) return QString();
         if (!*chaveSemConta) *chaveSemConta = semConta(r.run());
         return **chaveSemConta;
       }},
      {[codigos, codigo](const Registro& r) {
         // An empty code is skipped here, so it is reported only by the third check and not also
         // as unknown.
         return !codigo(r).isEmpty() && codigos->desconhecido(codigo(r));
       },
       p.solucao, p.erroRelacionado,
       [codigo, conta](const Registro& r) {
         return conta(r).isEmpty() ? codigo(r) : conta(r) + u' ' + codigo(r);
       }},
      {[codigo](const Registro& r) { return codigo(r).isEmpty(); }, p.solucao, p.erroSemCodigo,
       conta},
  };
  // The widths add up to 6 + 9 + 8 = 23 characters, and `Zeros` fills columns 24 to 29.
  l.campos = {
      Codigo(6, QStringLiteral("CODAUDESP")),         // 1-6
      ZerosNaLargura(9, QStringLiteral("BALCO_TCE")),  // 7-15
      Codigo(8, QStringLiteral("COD_TCE")),            // 16-23
      Zeros(),                                         // 24-29
  };
  GeraLayout(run, l);
}

}  // namespace

void RelacionamentoReceitaExtra(ContextoGeracao& run) {
  RelacaoExtra p;
  p.arquivo = QStringLiteral("RelacionamentoReceitaExtra.txt");
  p.titulo = QStringLiteral("7. RELACIONAMENTO RECEITA EXTRA");
  p.numeroErro = 9;
  p.tag = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
  p.solucao = QStringLiteral(
      "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
  p.tipo = QStringLiteral("Receita");
  p.erroRelacionado = QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO");
  p.erroSemCodigo = QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO");
  p.tabela = TabelaTCE::ReceitaExtra;
  p.sql = [](ContextoGeracao& e) {
    // The filter is stored in the shared state before the statement is built, and the count below
    // reads it from there.
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (RECDIS.EMPRESA IN("));
    // COALESCE replaces only a null RECDIS.BALCO_TCE with the EXTRA record's account; an empty
    // string in RECDIS is kept, and the empty-account check then reports it.
    return QStringLiteral(
               "SELECT DISTINCT   TABEMPRESA.CODAUDESP,   RECDIS.COD_TCE,   CASE    WHEN "
               "SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) = '3237' THEN '451120200'   ELSE "
               "COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)   END AS \"BALCO_TCE\",   "
               "RECDIS.EXP_TCE  FROM RECDIS  INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE  "
               "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
               "RECDIS.EMPRESA  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA  "
               "WHERE      RECDIS.EXTRA='S' ") +
           e.estado.FILTRO_EMPRESA +
           QStringLiteral(" AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')) ") +
           QStringLiteral(" AND RECDIS.EXP_TCE='S'");
  };
  // Only null COD_TCE values are counted, so an item whose code is an empty string does not stop
  // the file; the empty-code check reports it instead.
  p.semRelacionamento = [](ContextoGeracao& e) {
    return e.dm()
        .Conexao
        .scalar(QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON "
                               "RECTAB.CODRE=RECDIS.CODRE WHERE      (RECDIS.EXTRA='S') ") +
                e.estado.FILTRO_EMPRESA + QStringLiteral(" AND (RECDIS.EXP_TCE = 'S') ") +
                QStringLiteral(" AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', "
                               "'3211')) ") +
                QStringLiteral(" AND (RECDIS.COD_TCE IS NULL) "))
        .toLongLong();
  };
  // The first extra-budgetary revenue item without a court account of its own.
  p.chaveSemConta = [](ContextoGeracao& e) {
    // `ComoTexto` turns the value that `scalar` returns into text. This statement does not apply
    // FILTRO_EMPRESA, so the key may come from an item outside the run's entities.
    return Registro::ComoTexto(e.dm().Conexao.scalar(QStringLiteral(
        "SELECT DISTINCT RECDIS.FICHA  FROM RECDIS  WHERE      (RECDIS.EXTRA='S')  AND "
        "(RECDIS.EXP_TCE = 'S')  AND ((RECDIS.BALCO_TCE IS NULL) or ( RECDIS.BALCO_TCE =''))")));
  };
  GeraRelacaoExtra(run, p);
}

// No `chaveSemConta` is set here, so every expense item without a court account is listed under an
// empty key.
void RelacionamentoDespesaExtra(ContextoGeracao& run) {
  RelacaoExtra p;
  p.arquivo = QStringLiteral("RelacionamentoDespesaExtra.txt");
  p.titulo = QStringLiteral("8. RELACIONAMENTO DESPESA EXTRA");
  p.numeroErro = 10;
  p.tag = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");
  p.solucao = QStringLiteral(
      "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
  p.tipo = QStringLiteral("Despesa");
  p.erroRelacionado = QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO");
  p.erroSemCodigo = QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO");
  p.tabela = TabelaTCE::DespesaExtra;
  p.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (DESDIS.EMPRESA IN("));
    // The first part sends the extra-budgetary items whose local account begins with neither 3237
    // nor 3211. The second part sends the 3211 items with the fixed code '20000010' and a court
    // account chosen by the first matching WHEN. For example, digits 8 and 9 of CATEC_ANT equal to
    // "91" with PRECATORIO 'E' give '113510800', and a credit account not beginning with '2' gives
    // '213110199'. UNION ALL keeps rows that appear in both parts.
    return QStringLiteral(
               "SELECT DISTINCT  TABEMPRESA.CODAUDESP,   DESDIS.COD_TCE,   CASE    WHEN "
               "(SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3237') THEN '351120100'    WHEN "
               "(SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = 'N')  THEN "
               "'531200000'    WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND "
               "(DESDIS.RPROC = 'S')  THEN '532200000'   ELSE COALESCE(DESDIS.BALCO_TCE, "
               "EXTRA.BALCO_TCE)   END AS \"BALCO_TCE\",   DESDIS.EXP_TCE FROM DESDIS INNER "
               "JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO INNER JOIN EXTRA ON "
               "EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA INNER JOIN "
               "TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE  DESDIS.EXTRA='S'  AND "
               "SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) NOT IN ('3237','3211')  AND "
               "DESDIS.EXP_TCE='S' ") +
           e.estado.FILTRO_EMPRESA +
           QStringLiteral(
               " UNION ALL SELECT DISTINCT   TABEMPRESA.CODAUDESP,   CAST('20000010' AS "
               "VARCHAR(18)) AS COD_TCE,   CASE   WHEN SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN "
               "('21','22','71') THEN DESPES.BALCO_CREDITO   WHEN SUBSTRING(DESPES.CATEC_ANT "
               "FROM 8 FOR 2) = 91 AND DESPES.PRECATORIO = 'E' THEN '113510800'   WHEN "
               "SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) = 91 AND DESPES.PRECATORIO = 'O' THEN "
               "DESPES.BALCO_CREDITO   WHEN DESPES.BALCO_DEBITO LIKE '1156%' THEN '213110199'   "
               "WHEN DESPES.BALCO_CREDITO NOT LIKE '2%' THEN '213110199'   ELSE "
               "DESPES.BALCO_CREDITO END AS \"BALCO_TCE\",   DESDIS.EXP_TCE   FROM DESPES   "
               "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA   INNER JOIN TABEMPRESA ON "
               "TABEMPRESA.EMPRESA = DESDIS.EMPRESA   WHERE  DESDIS.EXTRA='S'  AND "
               "DESDIS.EXP_TCE='S'  AND SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) IN ('3211') ") +
           e.estado.FILTRO_EMPRESA;
  };
  // The accounts that begin with CODIGO_DEP are left out of the count; the prefix is bound as a
  // parameter (a "%" or "_" in it keeps its LIKE meaning).
  p.semRelacionamento = [](ContextoGeracao& e) {
    // When CODIGO_DEP is empty, the count gets no extra clause and no parameters. With "35", for
    // example, accounts matching "35%" are left out of the count.
    const QString dep = e.estado.CODIGO_DEP;
    QVariantList parametros;
    QString semDep;
    if (!dep.isEmpty()) {
      semDep = QStringLiteral(" AND (BALCO NOT LIKE ?) ");
      parametros << dep + u'%';
    }
    return e.dm()
        .Conexao
        .scalar(QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                               "TABUNIDADE.CODLO=DESDIS.CODLO WHERE (DESDIS.EXTRA='S')  AND "
                               "(DESDIS.EXP_TCE = 'S') ") +
                    e.estado.FILTRO_EMPRESA + semDep + QStringLiteral(" AND (DESDIS.COD_TCE IS NULL)"),
                parametros)
        .toLongLong();
  };
  GeraRelacaoExtra(run, p);
}
