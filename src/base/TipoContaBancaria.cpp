/*
 * Builds an SQL CASE that maps six fixed court-account codes to kinds 2 to 7; any other value,
 * null included, falls to ELSE and gives 1.
 */
#include "base/TipoContaBancaria.h"

QString TipoContaBancaria(const QString& coluna) {
  return QStringLiteral("CASE ") + coluna +
         QStringLiteral(
             " WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN "
             "'111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END");
}
