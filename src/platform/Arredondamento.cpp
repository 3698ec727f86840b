/*
 * Every public rounding takes one path. The amount becomes an Expansao, which holds its decimal
 * digits and a power-of-ten scale. That expansion is rounded to the wanted number of decimals by
 * dropping digits, and the result is written as fixed-point text. ArredondaCasas parses this text
 * back into a number, so amounts being compared have exactly the value that would be printed.
 * Non-finite doubles never reach the expansion.
 */
#include "platform/Arredondamento.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// ---- Rounding of the decimal expansion of an amount ----

// An amount as its decimal digits: valor = digitos × 10^-casas (casas may be negative).
struct Expansao {
  bool negativo = false;
  QByteArray digitos;
  int casas = 0;
};

// Drops the last `n` digits, rounding half away from zero on the first dropped digit.
void descartaDigitos(Expansao& e, int n) {
  // With n ≤ 0 the expansion already has no more decimals than asked for; textoFixo pads it with
  // zeros afterwards.
  if (n <= 0) return;
  // Zeros are prepended so that the dropped digit exists and one digit remains. For example,
  // digits "7" with casas 3 (0.007) and n=3 become "0007"; the dropped '0' does not round up,
  // which leaves "0" with casas 0.
  if (e.digitos.size() < n + 1) e.digitos.prepend(QByteArray(n + 1 - e.digitos.size(), '0'));
  // Example: "2675" with n=1. The first dropped digit is '5', so the value rounds up; chopping
  // gives "267" and the carry then gives "268".
  const bool sobe = e.digitos[e.digitos.size() - n] >= '5';
  e.digitos.chop(n);
  e.casas -= n;
  if (!sobe) return;
  int i = int(e.digitos.size()) - 1;
  // The carry runs left through the 9s: "199" becomes "200". "99" becomes "00" and then gets a '1'
  // prepended, giving "100".
  for (; i >= 0 && e.digitos[i] == '9'; --i) e.digitos[i] = '0';
  if (i >= 0)
    e.digitos[i] = char(e.digitos[i] + 1);
  else
    e.digitos.prepend('1');
}

// Keeps at most 18 significant digits of the expansion.
void limita18Digitos(Expansao& e) {
  int inicio = 0;
  while (inicio < e.digitos.size() - 1 && e.digitos[inicio] == '0') ++inicio;
  e.digitos.remove(0, inicio);
  descartaDigitos(e, int(e.digitos.size()) - 18);
}

QString textoFixo(Expansao e, int casas, QChar separador) {
  if (casas < 0) casas = 0;
  // This drops e.casas − casas decimals. An expansion with fewer decimals than asked is padded
  // with zeros on the next line instead.
  descartaDigitos(e, e.casas - casas);
  if (e.casas < casas) e.digitos.append(QByteArray(casas - e.casas, '0'));
  // At least one integer digit is guaranteed. For example, 0.05 at 2 decimals has digits "5",
  // which becomes "005", giving integer part "0" and decimals "05".
  if (e.digitos.size() < casas + 1)
    e.digitos.prepend(QByteArray(casas + 1 - e.digitos.size(), '0'));

  QByteArray inteiro = e.digitos.left(e.digitos.size() - casas);
  int zeros = 0;
  while (zeros < inteiro.size() - 1 && inteiro[zeros] == '0') ++zeros;
  inteiro.remove(0, zeros);

  // The sign is written only if some nonzero digit remains, so -0.004 at 2 decimals gives "0.00".
  const bool zero = e.digitos.count('0') == e.digitos.size();
  QString texto = (e.negativo && !zero) ? QStringLiteral("-") : QString();
  texto += QLatin1String(inteiro);
  if (casas > 0) texto += separador + QLatin1String(e.digitos.right(casas));
  return texto;
}

// The 18 significant digits of a double, correctly rounded from its exact binary value.
Expansao expansaoDe(double valor) {
  // One digit before the point and 17 after it make 18 significant digits. For example, 1234.5
  // gives "1.23450000000000000e+03".
  const QString e = QString::number(valor, 'e', 17);  // "-d.ddddddddddddddddde+XX"
  Expansao x;
  x.negativo = e.startsWith(u'-');
  const int p = e.indexOf(u'e');
  for (QChar c : e.left(p))
    if (c.isDigit()) x.digitos.append(char(c.unicode()));
  // casas = (digit count − 1) − exponent. For 1234.5 that is 17 − 3 = 14, and the 18 digits ×
  // 10^-14 equal 1234.5.
  x.casas = (int(x.digitos.size()) - 1) - e.mid(p + 1).toInt();
  return x;
}

Expansao expansaoDe(const Decimal& valor) {
  Expansao x;
  x.negativo = valor.isNegative();
  const std::int64_t u = valor.unscaled();
  // The magnitude is computed in unsigned arithmetic, so even the most negative int64 has a
  // representable magnitude.
  const std::uint64_t magnitude = u < 0 ? std::uint64_t(0) - std::uint64_t(u) : std::uint64_t(u);
  x.digitos = QByteArray::number(qulonglong(magnitude));
  // The scale becomes casas directly: unscaled 2675 with scale 3 is 2.675.
  x.casas = valor.scale();
  limita18Digitos(x);
  return x;
}

QString textoNaoFinito(double valor) {
  if (std::isnan(valor)) return QStringLiteral("NAN");
  return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

}  // namespace

QString Arredonda2(double valor, int casas, QChar separador) {
  // NaN and the infinities have no digits. They come back as "NAN", "-INF" or "INF", whatever
  // casas is.
  if (!std::isfinite(valor)) return textoNaoFinito(valor);
  return textoFixo(expansaoDe(valor), casas, separador);
}

QString Arredonda2(const Decimal& valor, int casas, QChar separador) {
  return textoFixo(expansaoDe(valor), casas, separador);
}

double ArredondaCasas(int casas, double valor) {
  // Non-finite values are returned unchanged instead of parsing the "INF"/"NAN" text.
  if (!std::isfinite(valor)) return valor;
  return Arredonda2(valor, casas, u'.').toDouble();
}

Decimal ArredondaCasas(int casas, const Decimal& valor) {
  Decimal arredondado;
  const QString texto = Arredonda2(valor, casas, u'.');
  // A rounded text that Decimal cannot parse throws std::overflow_error, naming casas and the
  // text.
  if (!Decimal::parse(texto, &arredondado))
    throw std::overflow_error("amount too large for " + std::to_string(casas) +
                              " decimals: " + texto.toStdString());
  return arredondado;
}
