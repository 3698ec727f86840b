/*
 * Builds the four treasury files: bank reconciliation, opening balances, month-end balances and
 * the financial journal. Each fills a Layout whose SQL lambda sets the company filter and splices
 * the period dates into the text, then GeraLayout runs it and formats each row through the fields.
 * When a field needs more than its row, the SQL lambda and the fields share a shared_ptr: a line
 * counter or a hash of histories, which the SQL lambda resets before any row is read. The journal
 * file numbers the period before selecting, since it sends only numbered rows.
 */
#include "layouts/accounting/Tesouraria.h"

#include <QHash>
#include <memory>

#include "layouts/ContextoGeracao.h"
#include "formato/FormataCampos.h"
#include "layouts/GeracaoLayout.h"
#include "layouts/accounting/NumeracaoDiario.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"
#include "base/TipoContaBancaria.h"

// Null means the number has no description. Otherwise the text is cut to 150 characters before
// line breaks are removed and it is cleaned, and CompletaEspacos fills the 150 positions.
QString HistoricoDiario(const QString* discri) {
  if (!discri) return CompletaEspacos(150, QStringLiteral("HISTÓRICO NÃO INFORMADO"));
  return CompletaEspacos(150, LimpaTexto(TiraQuebraLinha(discri->left(150))));
}

namespace {

// The bank-account kind from the court account of the account's detail W, as the treasury
// queries select it.
const QString kTipoConta =
    QStringLiteral("         ") + TipoContaBancaria(QStringLiteral("W.BALCO_TCE")) +
    QStringLiteral(" AS TIPOCONTA");

// The balance files split off cash accounts by the same 3111 prefix in SQL.
bool ContaCaixa(const Registro& r) { return r.texto(QStringLiteral("BALCO")).startsWith(u"3111"); }

}  // namespace

// ---- "ConciliacaoBancaria.txt" ------------------------------------------------------------------

// The reconciling items (groups 1 to 4) of the accounts registered up to the end of the period,
// with the balance rows (group 0). A balance row carries the account's balance from the
// reconciliation (SALDO of its group 0): without it every reconciliation would reach the court
// with a zero balance.
void ConciliacaoBancaria(ContextoGeracao& run) {
  // The SQL lambda sets the counter to 0 each time the query is built, and the sequence field
  // increments it before use. Lines are numbered 1, 2, 3 through the whole file, not per account.
  // The shared_ptr keeps one counter behind every copy of the two lambdas the Layout holds.
  auto linha = std::make_shared<int>(0);

  Layout l;
  l.arquivo = QStringLiteral("ConciliacaoBancaria.txt");
  l.titulo = QStringLiteral("28. CONCILIACAOBANCARIA");
  l.sql = [linha](ContextoGeracao& e) {
    *linha = 0;
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
    const QString& fim = e.estado.sDtFim;
    // Court group codes for the reconciliation groups: 0 to '1' (balance row), 1 to '2', 2 to '5',
    // 3 to '4', 4 to '3'. The first half repeats this CASE inline, and this text serves the second
    // half.
    const QString grupo = QStringLiteral(
        "     CASE A.GRUPO "
        "       WHEN 0 THEN '1' "
        "       WHEN 1 THEN '2' "
        "       WHEN 2 THEN '5' "
        "       WHEN 3 THEN '4' "
        "       WHEN 4 THEN '3' "
        "     END AS  GRUPO, ");
    // Ends with " WHERE ", so each half appends its own group test. The detail join gives one row
    // per detail, and DISTINCT keeps one per account and kind.
    const QString contas = QStringLiteral("     B.BALCO, B.AGENCIA, B.BANCO, ") + kTipoConta +
                           QStringLiteral(" ") + QStringLiteral(" FROM CONCILIA(") + fim +
                           QStringLiteral(") A ") +
                           QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") +
                           QStringLiteral(" INNER JOIN DESCON_DETALHE W ON W.CONTA = B.CONTA ") +
                           QStringLiteral(" WHERE ");
    // The first half takes groups 1 to 4, with VALOR as credit plus debit. The second takes the
    // group 0 balance rows with VALOR forced to zero. Both carry SALDO and keep only accounts with
    // DT_INSERIR up to the period end. The order is entity, account, date, then court group
    // descending, so a balance row ('1') follows the items of its date.
    return QStringLiteral(
               "SELECT DISTINCT      B.EMPRESA,      A.CONTA,      CASE A.GRUPO        WHEN 0 "
               "THEN '1'        WHEN 1 THEN '2'        WHEN 2 THEN '5'        WHEN 3 THEN '4'     "
               "   WHEN 4 THEN '3'      END AS  GRUPO,      A.NOME,      COALESCE(A.DTLAN, CAST(") +
           fim + QStringLiteral(" as DATE)) AS DTLAN, ") + QStringLiteral("     A.CHEQN, ") +
           QStringLiteral("     (COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) AS VALOR, ") +
           QStringLiteral("     CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS SALDO, ") + contas +
           QStringLiteral("     ((A.GRUPO > 0 ) AND (A.GRUPO <= 4)) ") +
           QStringLiteral(" AND (B.DT_INSERIR <= ") + fim + QStringLiteral(") ") +
           e.estado.FILTRO_EMPRESA + QStringLiteral("UNION ") + QStringLiteral(" ") +
           QStringLiteral("SELECT DISTINCT ") + QStringLiteral("     B.EMPRESA, ") +
           QStringLiteral("     A.CONTA, ") + grupo + QStringLiteral("     A.NOME, ") +
           QStringLiteral("     COALESCE(A.DTLAN, CAST(") + fim +
           QStringLiteral(" as DATE)) AS DTLAN, ") + QStringLiteral("     A.CHEQN, ") +
           QStringLiteral("     CAST(0 AS NUMERIC(14,2)) AS VALOR, ") +
           QStringLiteral("     CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS SALDO, ") + contas +
           QStringLiteral("     (A.GRUPO = 0 ) ") + QStringLiteral(" AND (B.DT_INSERIR <= ") + fim +
           QStringLiteral(") ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" ORDER BY 1, 2, 5, 3 DESC");
  };
  l.campos = {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(13,
             [](const Registro& r) {
               // Cash accounts go as account "0" whatever their number.
               return ContaCaixa(r) ? QStringLiteral("0") : r.texto(QStringLiteral("CONTA"));
             }),                                           // 7-19
      Codigo(6, QStringLiteral("AGENCIA")),                // 20-25
      Codigo(3, QStringLiteral("BANCO")),                  // 26-28
      Codigo(8, [linha](const Registro&) { return QString::number(++*linha); }),  // 29-36
      Bruto(1, QStringLiteral("GRUPO")),                   // 37
      Bruto(150,
            [](const Registro& r) {
              const QString nome = LimpaTexto(r.texto(QStringLiteral("NOME")));
              return nome.isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome;
            }),                                            // 38-187
      Bruto(8,
            [](const Registro& r) {
              const QDate d = r.valor(QStringLiteral("DTLAN")).toDate();
              // The query already turns a NULL date into the period end, and this test also
              // catches a date DataValida rejects. Either way the period end text is formatted to
              // 8 positions.
              return DataValida(d) ? FormataData(d) : FormataCodigo(r.run().estado.sDtFim, 8);
            }),                                            // 188-195
      Bruto(6,
            [](const Registro& r) {
              const QString cheque = r.texto(QStringLiteral("CHEQN"));
              return cheque.trimmed().isEmpty() ? QStringLiteral("000000") : FormataCodigo(cheque, 6);
            }),                                            // 196-201
      Fixo(QStringLiteral("00000000000")),                 // 202-212
      Valor(16,
            [](const Registro& r) {
              // Example: a balance row with SALDO 1500.00 has GRUPO '1' and sends 1500.00. A group
              // 2 item with credit 200.00 has GRUPO '5' and sends 200.00. Balance rows carry VALOR
              // 0, so reading VALOR there would send zero.
              return r.texto(r.texto(QStringLiteral("GRUPO")) == u"1" ? QStringLiteral("SALDO")
                                                                      : QStringLiteral("VALOR"));
            }),                                            // 213-228
      Bruto(1, QStringLiteral("TIPOCONTA")),               // 229
      Zeros(),                                             // 230-235
  };
  GeraLayout(run, l);
}

// ---- "SaldoInicial.txt" and "SaldoMensal.txt" ----------------------------------------------

namespace {

// The 51 characters of a balance line.
QVector<Campo> CamposSaldo(const QString& valor) {
  return {
      UnidadeGestoraDaColuna(QStringLiteral("EMPRESA")),  // 1-6
      Codigo(13, QStringLiteral("CONTA")),                // 7-19
      Codigo(6, QStringLiteral("AGENCIA")),               // 20-25
      Codigo(3, QStringLiteral("BANCO")),                 // 26-28
      Valor(16, valor),                                   // 29-44
      Bruto(1, QStringLiteral("TIPOCONTA")),              // 45
      Zeros(),                                            // 46-51
  };
}

}  // namespace

// One line per bank account and kind, and one cash line per entity, agency, bank and kind, with
// the opening balances of the details; a record without opening balance is not sent.
void SaldoInicial(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("SaldoInicial.txt");
  l.titulo = QStringLiteral("29. SALDOINICIAL");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (A.EMPRESA IN("));
    const QString& fim = e.estado.sDtFim;
    // Non-cash accounts give one row per account and kind. Cash accounts (BALCO 3111%) are summed
    // per entity, agency, bank and kind under a fixed twelve-zero account. Only accounts with
    // DTLAN up to the period end count.
    return QStringLiteral(
               "SELECT A.EMPRESA, A.CONTA, A.AGENCIA, A.BANCO, ") +
           kTipoConta +
           QStringLiteral(
               ", SUM(W.SALDOINICIAL) AS SALDOINICIAL  FROM DESCON A  INNER "
               "JOIN DESCON_DETALHE W ON W.CONTA = A.CONTA      WHERE          A.DTLAN <= ") +
           fim + QStringLiteral("     AND A.BALCO NOT LIKE '3111%' ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral("     GROUP BY A.EMPRESA, A.CONTA, A.AGENCIA, A.BANCO, TIPOCONTA ") +
           QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT A.EMPRESA, CAST('000000000000' AS VARCHAR(12)), A.AGENCIA, A.BANCO, ") +
           kTipoConta + QStringLiteral(", ") + QStringLiteral("SUM(W.SALDOINICIAL) AS SALDOINICIAL ") +
           QStringLiteral(" FROM DESCON A ") +
           QStringLiteral(" INNER JOIN DESCON_DETALHE W ON W.CONTA = A.CONTA ") +
           QStringLiteral("     WHERE ") + QStringLiteral("         A.DTLAN <= ") + fim +
           QStringLiteral("     AND A.BALCO LIKE '3111%' ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" GROUP BY A.EMPRESA, A.AGENCIA, A.BANCO, TIPOCONTA ");
  };
  // The sum is NULL only when every detail's SALDOINICIAL is NULL, so a sum of 0.00 is still sent.
  l.omiteRegistro = [](const Registro& r) { return r.valor(QStringLiteral("SALDOINICIAL")).isNull(); };
  l.campos = CamposSaldo(QStringLiteral("SALDOINICIAL"));
  GeraLayout(run, l);
}

// One line per bank account and kind with the balance of its reconciliation at the end of the
// period; when any bank account is sent, a last line with the balance of the cash accounts (zero
// when there is none).
void SaldoMensal(ContextoGeracao& run) {
  Layout l;
  l.arquivo = QStringLiteral("SaldoMensal.txt");
  l.titulo = QStringLiteral("30. SALDOMENSAL");
  l.sql = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
    // The group 0 row of CONCILIA at the period end gives each non-cash account's balance, with
    // NULL read as zero.
    return QStringLiteral(
               "SELECT DISTINCT      B.EMPRESA,      B.CONTA,      B.AGENCIA, B.BANCO, ") +
           kTipoConta +
           QStringLiteral(
               ",      CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS VALOR  FROM CONCILIA(") +
           e.estado.sDtFim + QStringLiteral(") A ") +
           QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") +
           QStringLiteral(" INNER JOIN DESCON_DETALHE W ON W.CONTA = B.CONTA ") +
           QStringLiteral(" WHERE ") + QStringLiteral("     (A.GRUPO = 0) ") +
           QStringLiteral(" AND (B.BALCO NOT LIKE '3111%') ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" ORDER BY B.EMPRESA, B.CONTA, B.AGENCIA, B.BANCO");
  };
  // Rebuilt with alias B, which the cash query below uses. COALESCE makes the sum 0.00 when no
  // cash account has a group 0 row.
  l.linhaFinal = [](ContextoGeracao& e) {
    e.estado.FILTRO_EMPRESA = FiltroEmpresaA(e, QStringLiteral(" AND (B.EMPRESA IN("));
    const QVariant caixa = e.dm().Conexao.scalar(
        QStringLiteral("SELECT      CAST(COALESCE(SUM(A.SALDO),0) AS NUMERIC(14,2)) AS VALOR  FROM "
                       "CONCILIA(") +
        e.estado.sDtFim + QStringLiteral(") A ") +
        QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = A.CONTA ") + QStringLiteral(" WHERE ") +
        QStringLiteral("     (A.GRUPO = 0) ") + QStringLiteral(" and (B.BALCO LIKE '3111%') ") +
        e.estado.FILTRO_EMPRESA);
    // Matches CamposSaldo: the unit code from CodigoUnidadeGestora(0), then 13 + 6 + 3 zeros for
    // account, agency and bank. The value fills 16 positions (29-44), kind "1" takes 45, and
    // estado.zeros follows.
    return e.CodigoUnidadeGestora(0) + QStringLiteral("0000000000000") + QStringLiteral("000000") +
           QStringLiteral("000") + CampoValor(Registro::ComoTexto(caixa), 16) + QStringLiteral("1") +
           e.estado.zeros;
  };
  l.campos = CamposSaldo(QStringLiteral("VALOR"));
  GeraLayout(run, l);
}

// ---- "DiarioFinanceiro.txt" ----------------------------------------------------------------

// Numbers the period's journal, then writes one line per sequence number, reversal flag, entity,
// date and kind of the period's entries with an account; the closing entries (IE 32 or more)
// only in December.
void DiarioFinanceiro(ContextoGeracao& run) {
  // The descriptions of the period's numbers, read once for the file: the first description of
  // a number in the query's order is its history. A row without description (NULL) gives none:
  // a number whose rows have no description is sent as "HISTÓRICO NÃO INFORMADO".
  auto historicos = std::make_shared<QHash<int, QString>>();

  Layout l;
  l.arquivo = QStringLiteral("DiarioFinanceiro.txt");
  l.titulo = QStringLiteral("31. DIARIOFINANCEIRO");
  // Not consolidated and PREFEITURA adds IE 2 rows of entities of type 1 or 2 to the unit list.
  // Since the second half requires IE <> 2, those entities add only IE 2 rows.
  l.sql = [historicos](ContextoGeracao& e) {
    const bool consolidado = e.selecao.consolidado;
    if (consolidado)
      e.estado.FILTRO_EMPRESA.clear();
    else if (e.estado.PREFEITURA)
      e.estado.FILTRO_EMPRESA = QStringLiteral(" AND ((A.UG IN(") + e.estado.EMPRESAS_UG +
                                QStringLiteral(")) OR ((A.IE = 2) AND (E.TIPO IN (1,2))) )");
    else
      e.estado.FILTRO_EMPRESA = QStringLiteral(" AND (A.UG IN(") + e.estado.EMPRESAS_UG +
                                QStringLiteral("))");

    // Numbering runs while the query is built, before the history read and the select below, both
    // of which keep only numbered rows. It numbers every entity whatever the filter, and it sets
    // its own caption, hence the next line.
    NumeraDiarioDaRemessa(e);
    e.Legenda(QStringLiteral("35. DIARIOFINANCEIRO"));

    // Cleared so the hash holds only this query's numbers if the lambda runs more than once.
    historicos->clear();
    const QString& ini = e.estado.sDtIni;
    const QString& fim = e.estado.sDtFim;
    {
      fb::Query q(e.dm().Conexao,
                  QStringLiteral("SELECT DISTINCT  D.SEQ_SAGRES,  D.DISCRI FROM CONDIA_TCE D  WHERE "
                                 "    (NOT D.SEQ_SAGRES IS NULL)AND (D.DATAE >= ") +
                      ini + QStringLiteral(" AND D.DATAE <=  ") + fim + QStringLiteral(") ") +
                      QStringLiteral("ORDER BY D.SEQ_SAGRES"));
      q.open();
      while (q.next()) {
        // NULL descriptions are skipped, not stored, so a later description of the same number can
        // still become its history.
        if (q.isNull(1)) continue;
        const int numero = q.value(0).toInt();
        if (!historicos->contains(numero)) historicos->insert(numero, q.value(1).toString());
      }
    }

    // Only the IE <> 2 half takes this test, since IE 2 is already below 32.
    const QString encerramento = e.estado.mes() != u"12" ? QStringLiteral(" AND (A.IE < 32) ") : QString();
    const QString colunas = QStringLiteral(
        "   A.SEQ_SAGRES, "
        "   COALESCE(A.ESTORNO, 'N') AS ESTORNO, "
        "   A.UG, "
        "   A.DATAE, "
        "   CASE "
        "     WHEN (A.IE < 4) THEN '1' "
        "     WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2' "
        "     WHEN (A.IE >= 32) THEN '3' "
        "   ELSE '0' "
        "   END AS \"TIPO\" ");
    // The halves split rows by IE = 2 and IE <> 2, so UNION ALL repeats nothing between them.
    // Example: rows of two entities that share kind, date, event, key and reversal flag share one
    // number but give two lines, one per UG.
    return QStringLiteral(
               "SELECT DISTINCT    A.SEQ_SAGRES,    COALESCE(A.ESTORNO, 'N') AS ESTORNO,    A.UG,  "
               "  A.DATAE,    CASE      WHEN (A.IE < 4) THEN '1'      WHEN ((A.IE >=4) AND (A.IE < "
               "32)) THEN '2'      WHEN (A.IE >= 32) THEN '3'    ELSE '0'    END AS \"TIPO\" FROM "
               "CONDIA_TCE A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG  WHERE     (A.DATAE >= ") +
           ini + QStringLiteral(" AND A.DATAE <= ") + fim + QStringLiteral(") ") +
           QStringLiteral("AND (NOT A.BALCO IS NULL) ") +
           QStringLiteral("AND (NOT A.SEQ_SAGRES IS NULL) AND A.IE = 2 ") + e.estado.FILTRO_EMPRESA +
           QStringLiteral(" UNION ALL ") + QStringLiteral("SELECT DISTINCT") + colunas +
           QStringLiteral("FROM CONDIA_TCE A ") +
           QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG ") + QStringLiteral(" WHERE ") +
           QStringLiteral("    (A.DATAE >= ") + ini + QStringLiteral(" AND A.DATAE <= ") + fim +
           QStringLiteral(") ") + QStringLiteral("AND (NOT A.BALCO IS NULL) ") +
           QStringLiteral("AND (NOT A.SEQ_SAGRES IS NULL) AND A.IE <> 2 ") + encerramento +
           e.estado.FILTRO_EMPRESA;
  };
  l.campos = {
      Bruto(6,
            [](const Registro& r) {
              ContextoGeracao& e = r.run();
              // In a non-consolidated PREFEITURA run every line carries the selected company's
              // code, including rows of other entities the IE 2 filter admitted.
              if (!e.selecao.consolidado && e.estado.PREFEITURA)
                return e.CodigoUnidadeGestora(e.selecao.empresa.trimmed().toInt());
              return e.CodigoUnidadeGestora(r.valor(QStringLiteral("UG")).toInt());
            }),                                           // 1-6
      Codigo(8, QStringLiteral("SEQ_SAGRES")),            // 7-14
      Data(QStringLiteral("DATAE")),                      // 15-22
      Bruto(1,
            [](const Registro& r) {
              return r.texto(QStringLiteral("ESTORNO")) == u"S" ? QStringLiteral("2")
                                                                : QStringLiteral("1");
            }),                                           // 23
      Bruto(1, QStringLiteral("TIPO")),                   // 24
      Bruto(150,
            [historicos](const Registro& r) {
              // The pointer stays valid because the hash is not changed while lines are formatted.
              // A number absent from it gets HistoricoDiario's default text.
              const auto h = historicos->constFind(r.valor(QStringLiteral("SEQ_SAGRES")).toInt());
              return HistoricoDiario(h == historicos->cend() ? nullptr : &*h);
            }),                                           // 25-174
      Zeros(),                                            // 175-180
  };
  GeraLayout(run, l);
}
