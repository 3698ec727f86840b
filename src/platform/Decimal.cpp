/*
 * Implements Decimal as a 64-bit unscaled integer plus a count of decimals. parse builds one from
 * text and toString formats it back with exactly scale() decimals. rescaled moves a value to
 * another scale, rounding half away from zero. Addition and comparison first rescale both operands
 * to the larger of their scales.
 */
#include "platform/Decimal.h"

#include <algorithm>

namespace {

// Multiplies in a loop; zero or a negative n gives 1.
std::int64_t pow10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

// Accepts one optional sign, digits and at most one '.' or ','. For example, "-1234,50" gives
// unscaled -123450 with scale 2. More than 18 digits is refused so the value fits in an int64, and
// text with no digits, such as "-" or ".", is refused too.
bool Decimal::parse(const QString& text, Decimal* out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  int i = 0;
  bool negative = false;
  if (t[0] == u'-' || t[0] == u'+') {
    negative = t[0] == u'-';
    ++i;
  }
  std::int64_t value = 0;
  int scale = -1;
  int digits = 0;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) {
      if (digits >= 18) return false;
      value = value * 10 + c.digitValue();
      ++digits;
      if (scale >= 0) ++scale;
    } else if ((c == u'.' || c == u',') && scale < 0) {
      scale = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  *out = Decimal(negative ? -value : value, std::max(scale, 0));
  return true;
}

double Decimal::toDouble() const { return double(m_unscaled) / double(pow10(m_scale)); }

QString Decimal::toString() const {
  // The magnitude is taken as unsigned so negating the smallest int64 cannot overflow.
  const std::uint64_t mag = m_unscaled < 0 ? std::uint64_t(0) - std::uint64_t(m_unscaled)
                                           : std::uint64_t(m_unscaled);
  QString digits = QString::number(mag);
  if (m_scale > 0) {
    // Pads with zeros so at least one digit precedes the point: unscaled 5 with scale 3 becomes
    // "0005", then "0.005".
    if (digits.size() <= m_scale) digits = QString(m_scale - digits.size() + 1, u'0') + digits;
    digits.insert(digits.size() - m_scale, u'.');
  }
  return m_unscaled < 0 ? u'-' + digits : digits;
}

Decimal Decimal::rescaled(int scale) const {
  if (scale == m_scale) return *this;
  if (scale > m_scale) return Decimal(m_unscaled * pow10(scale - m_scale), scale);
  const std::int64_t p = pow10(m_scale - scale);
  std::int64_t q = m_unscaled / p;
  const std::int64_t r = m_unscaled % p;
  // Example: 2.675 (2675, scale 3) to scale 2 gives p=10, q=267, r=5; 2*5 >= 10 rounds to 268,
  // that is 2.68. -2.675 gives -2.68.
  if (2 * (r < 0 ? -r : r) >= p) q += m_unscaled < 0 ? -1 : 1;
  return Decimal(q, scale);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.m_scale, b.m_scale);
  return Decimal(a.rescaled(s).m_unscaled + b.rescaled(s).m_unscaled, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

int compare(const Decimal& a, const Decimal& b) {
  const int s = std::max(a.m_scale, b.m_scale);
  const std::int64_t x = a.rescaled(s).m_unscaled, y = b.rescaled(s).m_unscaled;
  return x < y ? -1 : (x > y ? 1 : 0);
}
