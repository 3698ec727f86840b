#pragma once
// An exact decimal number as the database stores NUMERIC/DECIMAL columns: an integer and a
// scale (number of decimals). Amounts travel as Decimal from the database to the formatting
// routines, so that 2.675 stays 2.675 and is never a binary approximation on the way.

#include <QMetaType>
#include <QString>
#include <cstdint>

class Decimal {
 public:
  Decimal() = default;
  Decimal(std::int64_t unscaled, int scale) : m_unscaled(unscaled), m_scale(scale) {}

  // From text such as "-1234.50" or "1234,5" (either separator); false when not a number.
  static bool parse(const QString& text, Decimal* out);
  static Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

  std::int64_t unscaled() const { return m_unscaled; }
  int scale() const { return m_scale; }

  double toDouble() const;
  // Plain text with a point and exactly scale() decimals, e.g. "-1234.50".
  QString toString() const;

  // The same value with `scale` decimals, rounding half away from zero when decimals are dropped.
  Decimal rescaled(int scale) const;

  bool isZero() const { return m_unscaled == 0; }
  bool isNegative() const { return m_unscaled < 0; }

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  Decimal operator-() const { return Decimal(-m_unscaled, m_scale); }
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  friend int compare(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
  friend bool operator!=(const Decimal& a, const Decimal& b) { return compare(a, b) != 0; }
  friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }
  friend bool operator>(const Decimal& a, const Decimal& b) { return compare(a, b) > 0; }

 private:
  std::int64_t m_unscaled = 0;
  int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
