// Reading a database value as an exact decimal (ComoDecimal): every kind of value a query, a
// client dataset or a report row can hold, with the value and the scale it gives.
#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <cstdint>
#include <ostream>

#include "platform/ComoDecimal.h"

namespace {

// One case of the table. descricao names the case and is what a failure prints.
struct Caso {
  const char* descricao;
  QVariant valor;
  std::int64_t inteiro;  // the expected Decimal: inteiro × 10^-casas
  int casas;
};

// Lets gtest print a parameter by its description instead of its raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.descricao; }

// Text takes its scale from the digits after a point or a comma, so 1234,5 gives 12345 at scale 1.
// A double gives its shortest decimal form, so 2.5 gives 25 at scale 1. A Decimal keeps its own
// scale. The cases with no usable number (null, blank, words, both separators, bool, date, 1e20,
// 19 digits) expect zero at scale 2.
const Caso kCasos[] = {
    {"NULL (a NULL column)", QVariant(), 0, 2},
    {"null text", QVariant(QMetaType::fromType<QString>()), 0, 2},
    {"empty text", QVariant(QStringLiteral("")), 0, 2},
    {"blanks", QVariant(QStringLiteral("    ")), 0, 2},
    {"text with a point", QVariant(QStringLiteral("1234.50")), 123450, 2},
    {"text with a comma", QVariant(QStringLiteral("1234,5")), 12345, 1},
    {"text between blanks", QVariant(QStringLiteral("  -12.345 ")), -12345, 3},
    {"text with a plus sign", QVariant(QStringLiteral("+7")), 7, 0},
    {"text with thousands and a comma", QVariant(QStringLiteral("1.234,56")), 0, 2},
    {"words", QVariant(QStringLiteral("abc")), 0, 2},
    {"digits then letters", QVariant(QStringLiteral("12a")), 0, 2},
    {"only a sign", QVariant(QStringLiteral("-")), 0, 2},
    {"19 digits", QVariant(QStringLiteral("1234567890123456789")), 0, 2},
    {"int (INTEGER, SMALLINT)", QVariant(42), 42, 0},
    {"negative int", QVariant(-3), -3, 0},
    {"qlonglong (BIGINT)", QVariant(qlonglong(-9000000000LL)), -9000000000LL, 0},
    {"double (DOUBLE PRECISION)", QVariant(2.5), 25, 1},
    {"negative double", QVariant(-0.125), -125, 3},
    {"whole double", QVariant(3.0), 3, 0},
    {"double QVariant writes with an exponent", QVariant(1e20), 0, 2},
    {"NUMERIC(14,2)", QVariant::fromValue(Decimal(123450, 2)), 123450, 2},
    {"NUMERIC(15,5) keeps its scale", QVariant::fromValue(Decimal(267500, 5)), 267500, 5},
    {"negative NUMERIC", QVariant::fromValue(Decimal(-1, 2)), -1, 2},
    {"NUMERIC zero keeps its scale", QVariant::fromValue(Decimal(0, 4)), 0, 4},
    {"NUMERIC without decimals", QVariant::fromValue(Decimal(15, 0)), 15, 0},
    {"bool", QVariant(true), 0, 2},
    {"date", QVariant(QDate(2017, 3, 31)), 0, 2},
};

class ComoDecimalTeste : public ::testing::TestWithParam<Caso> {};

TEST_P(ComoDecimalTeste, DaOValorEAsCasas) {
  const Caso& c = GetParam();
  // For every case ComoDecimal is expected to return a value, not throw.
  const Decimal d = ComoDecimal(c.valor);
  EXPECT_EQ(d.unscaled(), c.inteiro) << c.descricao;
  EXPECT_EQ(d.scale(), c.casas) << c.descricao;
}

// Makes one test instance for each entry of kCasos.
INSTANTIATE_TEST_SUITE_P(Valores, ComoDecimalTeste, ::testing::ValuesIn(kCasos));

}  // namespace
