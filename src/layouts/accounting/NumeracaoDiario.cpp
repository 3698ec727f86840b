#include "layouts/accounting/NumeracaoDiario.h"

#include "layouts/ContextoGeracao.h"
#include "layouts/GeracaoLayout.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

namespace {

// The whole numbering in one block on the server: one pass over the period's rows in walk order,
// no round trip per row.
//
// The rows that take a number are reset by the walk itself (each gets its new number); the rows
// of the period without account lose their old number in one update. The result is the one of a
// reset of the whole period followed by the walk.
//
// The connection layer reads ":name" as a parameter marker, so the block's variables are written
// ": NAME" where the server needs the colon (it accepts the space).
const QString kNumeracao = QStringLiteral(
    "EXECUTE BLOCK (DI DATE = ?, DF DATE = ?) "
    "RETURNS (LINHAS INTEGER, NUMEROS INTEGER) "
    "AS "
    "  DECLARE VARIABLE LINHA CHAR(8) CHARACTER SET OCTETS; "
    "  DECLARE VARIABLE TIPO CHAR(1); "
    "  DECLARE VARIABLE DATA_LANC DATE; "
    "  DECLARE VARIABLE EVENTO_LANC TYPE OF COLUMN CONDIA_TCE.EVENTO; "
    "  DECLARE VARIABLE ESTORNO_LANC TYPE OF COLUMN CONDIA_TCE.ESTORNO; "
    "  DECLARE VARIABLE CHAVE_LANC TYPE OF COLUMN CONDIA_TCE.CHAVE; "
    "  DECLARE VARIABLE ANT_TIPO CHAR(1); "
    "  DECLARE VARIABLE ANT_DATA DATE; "
    "  DECLARE VARIABLE ANT_EVENTO TYPE OF COLUMN CONDIA_TCE.EVENTO; "
    "  DECLARE VARIABLE ANT_ESTORNO TYPE OF COLUMN CONDIA_TCE.ESTORNO; "
    "  DECLARE VARIABLE ANT_CHAVE TYPE OF COLUMN CONDIA_TCE.CHAVE; "
    "  DECLARE VARIABLE UG_LANC INTEGER; "
    "  DECLARE VARIABLE NUMERO INTEGER; "
    "BEGIN "
    "  LINHAS = 0; "
    "  NUMEROS = 0; "
    "  UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL "
    "   WHERE (DATAE >= : DI AND DATAE <= : DF) AND (BALCO IS NULL) AND (SEQ_SAGRES IS NOT NULL); "
    "  FOR SELECT A.RDB$DB_KEY, A.UG, "
    "      CASE "
    "        WHEN (A.IE < 4) THEN '1' "
    "        WHEN ((A.IE >= 4) AND (A.IE < 32)) THEN '2' "
    "        WHEN (A.IE >= 32) THEN '3' "
    "      ELSE '0' "
    "      END, "
    "      A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE "
    "    FROM CONDIA_TCE A "
    "   WHERE (A.DATAE >= : DI AND A.DATAE <= : DF) AND (A.BALCO IS NOT NULL) "
    "   ORDER BY 2, 3, 4, 5, 6, 7 "
    "    INTO LINHA, UG_LANC, TIPO, DATA_LANC, EVENTO_LANC, ESTORNO_LANC, CHAVE_LANC "
    "  DO "
    "  BEGIN "
    "    IF (NUMEROS = 0 "
    "        OR TIPO IS DISTINCT FROM ANT_TIPO "
    "        OR DATA_LANC IS DISTINCT FROM ANT_DATA "
    "        OR EVENTO_LANC IS DISTINCT FROM ANT_EVENTO "
    "        OR CHAVE_LANC IS DISTINCT FROM ANT_CHAVE "
    "        OR ESTORNO_LANC IS DISTINCT FROM ANT_ESTORNO) THEN "
    "    BEGIN "
    "      NUMERO = CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1) AS INTEGER); "
    "      ANT_TIPO = TIPO; "
    "      ANT_DATA = DATA_LANC; "
    "      ANT_EVENTO = EVENTO_LANC; "
    "      ANT_ESTORNO = ESTORNO_LANC; "
    "      ANT_CHAVE = CHAVE_LANC; "
    "      NUMEROS = NUMEROS + 1; "
    "    END "
    "    UPDATE CONDIA_TCE SET SEQ_SAGRES = : NUMERO WHERE RDB$DB_KEY = : LINHA; "
    "    LINHAS = LINHAS + 1; "
    "  END "
    "  SUSPEND; "
    "END");

}  // namespace

NumeracaoDiario NumeraDiario(fb::Connection& conexao, const QDate& inicio, const QDate& fim) {
  const bool propria = !conexao.inTransaction();
  if (propria) conexao.startTransaction();
  try {
    NumeracaoDiario n;
    {
      fb::Query q(conexao, kNumeracao);
      q.bindAll({inicio, fim});
      q.open();
      if (q.next()) {
        n.linhas = q.value(0).toInt();
        n.numeros = q.value(1).toInt();
      }
      q.close();
    }
    if (propria) conexao.commit();
    return n;
  } catch (...) {
    if (propria && conexao.inTransaction()) {
      try {
        conexao.rollback();
      } catch (...) {
        // The database's first error is the one to report.
      }
    }
    throw;
  }
}

NumeracaoDiario NumeraDiarioDaRemessa(ContextoGeracao& run) {
  run.Legenda(QStringLiteral("31. DIARIOFINANCEIRO"));
  run.InicioRegistros(1);
  run.Aguarde(true, QStringLiteral("Aguarde\rSalvando Registros..."));
  NumeracaoDiario n;
  try {
    n = NumeraDiario(run.dm().Conexao, DataDaRemessa(run.estado.sDtIni),
                     DataDaRemessa(run.estado.sDtFim));
  } catch (...) {
    run.Aguarde(false);
    throw;
  }
  run.Aguarde(false);
  run.AvancaRegistro();
  return n;
}

bool DiarioNumeradoNaRemessa(const ContextoGeracao& run) {
  return run.selecao.marcado(Arquivo::DiarioFinanceiro) && Item(Arquivo::DiarioFinanceiro).disponivel();
}
