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

}  // namespace

void TRAVA_DIARIO(fb::Connection& conexao, const QString& DATA, bool empenhos, bool liquidacao,
                  const QString& entidade, bool diario) {
  if (empenhos) conexao.execute(kEmpenhosDoDia + DATA + QStringLiteral(") ") + kFimEmpenhos);
  if (liquidacao)
    conexao.execute(QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N' WHERE (DATAE = ") + DATA +
                    QStringLiteral(") "));
  if (entidade.isEmpty() || diario) return;
  // The entity, typed by a person, is bound.
  conexao.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA=") + DATA +
                      QStringLiteral(" WHERE EMPRESA = ?"),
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
