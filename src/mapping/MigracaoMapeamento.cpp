#include "mapping/MigracaoMapeamento.h"

#include "base/Tdm.h"

namespace {

struct SqlMigracao {
  QString conta;     // rows that already have a court code in COD_TCE
  QString copia;     // COD_TCE := BALCO_TCE
  QString esvazia;   // BALCO_TCE := NULL
};

// The count is read with qrAtualiza, the updates run through qrAux.
bool migra(Tdm& dm, const SqlMigracao& sql) {
  dm.qrAtualiza.setSql(sql.conta);
  dm.qrAtualiza.open();
  const QString total =
      dm.qrAtualiza.next() ? dm.qrAtualiza.value(QStringLiteral("TOT")).toString() : QString();
  dm.qrAtualiza.close();
  if (total != QLatin1String("0")) return false;

  dm.qrAux.setSql(sql.copia);
  dm.qrAux.execute();
  dm.qrAux.setSql(sql.esvazia);
  dm.qrAux.execute();
  return true;
}

}  // namespace

MigracaoMapeamento MigraColunasMapeamento(Tdm& dm) {
  MigracaoMapeamento r;
  r.DESDIS = migra(dm, {QStringLiteral("SELECT COUNT(*) AS TOT FROM DESDIS WHERE COALESCE(COD_TCE, '') <> ''"),
                        QStringLiteral("UPDATE DESDIS SET COD_TCE = BALCO_TCE"),
                        QStringLiteral("UPDATE DESDIS SET BALCO_TCE = NULL")});
  r.RECDIS = migra(dm, {QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS WHERE COALESCE(COD_TCE, '') <> ''"),
                        QStringLiteral("UPDATE RECDIS SET COD_TCE = BALCO_TCE"),
                        QStringLiteral("UPDATE RECDIS SET BALCO_TCE = NULL")});
  return r;
}
