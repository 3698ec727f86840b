#pragma once
// A value read from the database as an exact decimal: the one reading of an amount that the
// export files, the month's checks and the reports share.

#include <QVariant>

#include "platform/Decimal.h"

// A NUMERIC/DECIMAL column (a Decimal, as fb::Query returns it) keeps its value and its scale.
// Any other value is read from its text: an integer or a double as QVariant writes it ("2.5"),
// text with a point or a comma and spaces around it ("  -12,5 "). NULL, blank text and anything
// that is not a number (a date, "1.234,56", "1e+20", more than 18 digits) give 0,00.
Decimal ComoDecimal(const QVariant& valor);
