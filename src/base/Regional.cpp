/*
 * Formats amounts by rounding them to the mask's decimals as a text with '.' and then rewriting
 * that text with the regional separators.
 */
#include "base/Regional.h"

#include <QLocale>

#include "platform/Arredondamento.h"

namespace {

bool semRegional() {
  const QLocale l = QLocale::system();
  return l.language() == QLocale::C;
}

// Only the section before the first ';' is read: a ',' there turns on grouping, and a negative
// amount keeps a leading '-'. E.g. "#,0.00" with "-1234.50" gives "-1.234,50" under C-locale
// separators.
QString aplicaMascara(const QString& mascara, const QString& fixo /* "-1234.50" */) {
  const QString secao = mascara.section(u';', 0, 0);
  const bool milhar = secao.contains(u',');
  QString digitos = fixo;
  const bool negativo = digitos.startsWith(u'-');
  if (negativo) digitos.remove(0, 1);
  QString inteiro = digitos.section(u'.', 0, 0);
  const QString decimais = digitos.section(u'.', 1);
  // A separator goes in every three digits from the right: "1234567" gets one at 4, then at 1,
  // giving "1.234.567".
  if (milhar)
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, SeparadorMilharRegional());
  QString out = inteiro;
  if (!decimais.isEmpty()) out += SeparadorDecimalRegional() + decimais;
  return negativo ? u'-' + out : out;
}

int casasDaMascara(const QString& mascara) {
  const QString secao = mascara.section(u';', 0, 0);
  const int ponto = int(secao.indexOf(u'.'));
  if (ponto < 0) return 0;
  int casas = 0;
  // Counts '0' and '#' right after the first '.', stopping at any other character: "#,0.00" gives
  // 2.
  for (int i = ponto + 1; i < secao.size() && (secao[i] == u'0' || secao[i] == u'#'); ++i) ++casas;
  return casas;
}

}  // namespace

QChar SeparadorDecimalRegional() {
  return semRegional() ? QChar(u',') : QLocale::system().decimalPoint().at(0);
}

QChar SeparadorMilharRegional() {
  return semRegional() ? QChar(u'.') : QLocale::system().groupSeparator().at(0);
}

QString FormataNumero(const QString& mascara, const Decimal& valor) {
  return aplicaMascara(mascara, Arredonda2(valor, casasDaMascara(mascara), u'.'));
}

QString FormataNumero(const QString& mascara, double valor) {
  return aplicaMascara(mascara, Arredonda2(valor, casasDaMascara(mascara), u'.'));
}
