/*
 * A Decimal passes through as it is; other values parse from their text, and null or unparsable
 * values give Decimal(0, 2).
 */
#include "platform/ComoDecimal.h"

Decimal ComoDecimal(const QVariant& valor) {
  if (valor.isNull()) return Decimal(0, 2);
  if (valor.typeId() == qMetaTypeId<Decimal>()) return valor.value<Decimal>();
  Decimal d;
  if (Decimal::parse(valor.toString(), &d)) return d;
  return Decimal(0, 2);
}
