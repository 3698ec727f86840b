#pragma once
// The one rounding rule of amounts, for the export files, the screens and the reports alike.

#include <QChar>
#include <QString>

#include "platform/Decimal.h"

// The amount as fixed-point text with `casas` decimals, no thousands separator, with
// `separador` as decimal separator (SeparadorDecimalArquivo for the export files, the
// locale's separator on screens). The value is expanded to 18 significant decimal digits and
// that expansion is rounded half away from zero at the last kept decimal. A double carries its
// binary approximation into that expansion: the double nearest 2.675 is 2.67499999999999982...,
// so Arredonda2(2.675, 2, ',') == "2,67". An amount that rounds to zero has no "-".
QString Arredonda2(double valor, int casas, QChar separador);
// The same rule on an exact decimal read from a NUMERIC column. Its 18-digit expansion is the
// number itself, so a tie rounds away from zero as the rule says: Decimal 2.675 gives "2,68".
// For every amount that a double holds exactly (1234.5, 0.125, any amount with two decimals
// rounded to two) both overloads give the same text.
QString Arredonda2(const Decimal& valor, int casas, QChar separador);

// The value rounded as Arredonda2 rounds it, as a number again. Used where amounts are compared.
double ArredondaCasas(int casas, double valor);
Decimal ArredondaCasas(int casas, const Decimal& valor);
