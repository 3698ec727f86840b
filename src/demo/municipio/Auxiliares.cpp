/*
 * Turns amounts in cents into two-decimal column values and maps empty text, invalid dates and
 * non-positive numbers to NULL. It counts working days by skipping weekends and a fixed list of
 * day-and-month holidays. It also builds CPF, CNPJ and invoice keys whose check digits come from
 * weighted modulo-11 sums. The random digits come from the caller's Aleatorio, so every generated
 * document advances that sequence. All the calendar helpers go through diaUtil, so changing the
 * holiday list moves every date derived from them.
 */
#include "demo/municipio/Auxiliares.h"

#include <algorithm>
#include <cmath>

#include "demo/Aleatorio.h"
#include "platform/Decimal.h"

namespace demo {

namespace {

const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Check digit of the CPF/CNPJ kind: sum of digits times weights, modulo 11.
int digitoVerificador(const QString& numeros, const QVector<int>& pesos) {
  // Worked example with CPF weights 10 to 2 on "111444777": 10+9+8+28+24+20+28+21+14 = 162, and
  // 162 % 11 = 8, so the digit is 11-8 = 3. pesos must be at least as long as numeros.
  int soma = 0;
  for (int i = 0; i < numeros.size(); ++i) soma += numeros[i].digitValue() * pesos[i];
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 or 10, which are not single digits, so both become 0.
  return r < 2 ? 0 : 11 - r;
}

bool feriado(const QDate& d) {
  // Only month and day are compared, so each pair counts in every year; a holiday whose date
  // changes from year to year is not recognised.
  static const int fixos[][2] = {{1, 1}, {4, 21}, {5, 1}, {8, 5}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
  for (const auto& f : fixos)
    if (d.month() == f[0] && d.day() == f[1]) return true;
  return false;
}

}  // namespace

QVariant dinheiro(Centavos c) { return QVariant::fromValue(Decimal(c, 2)); }
QVariant texto(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant numero(int v) { return v > 0 ? QVariant(v) : QVariant(); }

QString digitos(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isDigit()) out += c;
  return out;
}

Centavos emCentavos(double reais) { return Centavos(std::llround(reais * 100.0)); }
// Rounds to the nearest cent, with halves away from zero: 1001 cents at 0.5 gives 500.5, which
// becomes 501.
Centavos parte(Centavos v, double fracao) { return Centavos(std::llround(double(v) * fracao)); }
// Integer division truncates toward zero: 12345 gives 12300, and -150 gives -100. passo must not
// be zero.
Centavos redondo(Centavos v, Centavos passo) { return (v / passo) * passo; }

QString nomeDoMes(int mes) { return QString::fromUtf8(kMeses[mes - 1]); }

QString geraCpf(Aleatorio& a) {
  QString n;
  for (int i = 0; i < 9; ++i) n += QChar(u'0' + a.inteiro(0, 9));
  // The second check digit is computed over ten digits, including the first check digit just
  // appended.
  n += QChar(u'0' + digitoVerificador(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  n += QChar(u'0' + digitoVerificador(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return n;
}

QString formataCpf(const QString& n) {
  return n.mid(0, 3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}

// Expects twelve digits; the second check digit covers the first one as well, giving fourteen
// digits in all.
QString completaCnpj(QString n12) {
  n12 += QChar(u'0' + digitoVerificador(n12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  n12 += QChar(u'0' + digitoVerificador(n12, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return n12;
}

QString geraCnpj(Aleatorio& a) {
  QString n;
  for (int i = 0; i < 8; ++i) n += QChar(u'0' + a.inteiro(0, 9));
  // Eight random root digits plus the fixed branch "0001" make the twelve digits that completaCnpj
  // needs.
  return completaCnpj(n + QStringLiteral("0001"));
}

QString formataCnpj(const QString& n) {
  return n.mid(0, 2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

QString chaveNfe(const QDate& d, const QString& cnpj, int numero, Aleatorio& a) {
  // The date contributes yyMM, the CNPJ contributes its digits, the number is zero-padded to nine
  // places and the random part to eight. This gives 43 digits when the CNPJ has fourteen.
  QString k = QStringLiteral("25") + d.toString(QStringLiteral("yyMM")) + digitos(cnpj) +
              QStringLiteral("55001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
              QStringLiteral("1") + QStringLiteral("%1").arg(a.inteiro(0, 99999999), 8, 10, QLatin1Char('0'));
  int soma = 0, peso = 2;
  // Weights cycle 2, 3, …, 9, 2, … starting from the rightmost digit; the check digit follows the
  // same modulo-11 rule as digitoVerificador.
  for (int i = int(k.size()) - 1; i >= 0; --i) {
    soma += k[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  return k + QChar(u'0' + (r < 2 ? 0 : 11 - r));
}

// QDate numbers Monday as 1 and Sunday as 7, so values up to 5 are weekdays.
bool diaUtil(const QDate& d) { return d.dayOfWeek() <= 5 && !feriado(d); }

QDate proximoUtil(QDate d) {
  while (!diaUtil(d)) d = d.addDays(1);
  return d;
}

QDate somaUteis(QDate d, int n) {
  // Counts working days strictly after d: a Friday plus 1 gives the next Monday unless that Monday
  // is a holiday. n <= 0 returns d unchanged.
  while (n > 0) {
    d = d.addDays(1);
    if (diaUtil(d)) --n;
  }
  return d;
}

QDate ultimoUtil(int ano, int mes) {
  QDate d(ano, mes, QDate(ano, mes, 1).daysInMonth());
  while (!diaUtil(d)) d = d.addDays(-1);
  return d;
}

QDate utilAte(int ano, int mes, int dia) {
  // A dia past the month's end is clamped to the last day, e.g. 31 in February becomes 28 or 29.
  QDate d(ano, mes, std::min(dia, QDate(ano, mes, 1).daysInMonth()));
  while (!diaUtil(d)) d = d.addDays(-1);
  // If walking back left the month (e.g. dia 1 falls on a Sunday), the first working day of the
  // month is used instead.
  if (d.month() != mes) d = proximoUtil(QDate(ano, mes, 1));
  return d;
}

QVector<QDate> diasUteis(int ano, int mes) {
  QVector<QDate> out;
  // The loop stops as soon as addDays crosses into the next month.
  for (QDate d(ano, mes, 1); d.month() == mes; d = d.addDays(1))
    if (diaUtil(d)) out << d;
  return out;
}

QString pontuada(const QString& elemento, const QString& desdobro) {
  return elemento + u'.' + desdobro;
}

}  // namespace demo

