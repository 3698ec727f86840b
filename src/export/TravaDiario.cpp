#include "export/TravaDiario.h"

namespace {

// The commitments of one day that the commitment file sends: the selection of "Empenhos.txt",
// up to its date condition.
const QString kEmpenhosDoDia = QStringLiteral(
    "UPDATE DESPES SET ENVIOU_TCE = 'N' WHERE PKEMP IN (  SELECT A.PKEMP FROM   DESPES A   INNER "
    "JOIN DESDIS B    ON B.FICHA      = A.FICHA   INNER JOIN DESFOR C    ON C.CODIF      = "
    "A.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO  "
    " INNER JOIN TABCATEC Y  ON Y.CATEC      = A.CATEC   LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = "
    "A.CODOBRA   LEFT JOIN TABUNIDADE T ON T.CODLO      = B.CODLO   LEFT JOIN CADLICITACAO L ON "
    "L.NLICITACAO = A.NUMLIC WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   AND (A.DATAE = ");

const QString kFimEmpenhos = QStringLiteral("ORDER BY ") + QStringLiteral("  A.NEMPG   )");

// Runs one of the lock's statements on its own. Two sends of the same month at once (two desks on
// one server) write the same marks: the statement that waited for the other send's transaction
// finds the rows changed under it and the engine refuses it with an update conflict. The marks it
// writes do not depend on what is there, so it runs again, as often as another send keeps
// getting in first (a few times at most). Inside a caller's transaction it cannot start over:
// the conflict goes to the caller.
void executaMarcando(fb::Connection& conexao, const QString& sql, const QVariantList& params = {}) {
  constexpr int kTentativas = 5;
  for (int tentativa = 1;; ++tentativa) {
    try {
      conexao.execute(sql, params);
      return;
    } catch (const fb::Error& e) {
      if (conexao.inTransaction() || !e.hasCode(fb::codes::kDeadlock) || tentativa == kTentativas) throw;
    }
  }
}

}  // namespace

void TRAVA_DIARIO(fb::Connection& conexao, const QString& DATA, bool empenhos, bool liquidacao,
                  const QString& entidade, bool diario) {
  if (empenhos) executaMarcando(conexao, kEmpenhosDoDia + DATA + QStringLiteral(") ") + kFimEmpenhos);
  if (liquidacao)
    executaMarcando(conexao, QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = ") + DATA +
                                 QStringLiteral(") "));
  if (entidade.isEmpty() || diario) return;
  // The entity, typed by a person, is bound.
  executaMarcando(conexao, QStringLiteral("UPDATE TABEMPRESA SET TRAVA=") + DATA + QStringLiteral(" WHERE EMPRESA = ?"),
                  {entidade});
}

QDate DiaDestravar(int item, const QDate& hoje) { return hoje.addDays(-qBound(0, item, 2)); }

void DestravaRegistros(fb::Connection& conexao, const QDate& dia) {
  const QString d = dia.toString(QStringLiteral("dd.MM.yyyy"));
  conexao.execute(kEmpenhosDoDia + u'\'' + d + QStringLiteral("') ") + kFimEmpenhos);
  conexao.execute(QStringLiteral("UPDATE DESSUB SET ENVIOU_TCE = 'N' WHERE (DATAE = '") + d +
                  QStringLiteral("') "));
  conexao.execute(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = '") + d +
                  QStringLiteral("') "));
}
