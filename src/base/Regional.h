#pragma once
// Numbers on screens and in reports, in the regional format of the system, with the Brazilian
// convention (decimal comma, thousands point) where the system has no regional settings
// (the C locale).

#include <QChar>
#include <QString>

#include "platform/Decimal.h"

QChar SeparadorDecimalRegional();
QChar SeparadorMilharRegional();

// An amount as a display mask of the suite formats it: "0.00" (two decimals, no thousands
// separator), "#,0.00" (with thousands separator) and "#,0.00;-#,0.00" (the same, a leading minus
// for negative amounts). The number of "0" after the "." gives the decimals; rounding is half
// away from zero.
QString FormataNumero(const QString& mascara, const Decimal& valor);
QString FormataNumero(const QString& mascara, double valor);
