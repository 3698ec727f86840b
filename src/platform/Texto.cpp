/*
 * Trims codes 0 to 32 from both ends, and upper-cases each character by its simple mapping only
 * when the result can still be encoded in Windows-1252.
 */
#include "platform/Texto.h"

#include "platform/Cp1252.h"

QString Apara(const QString& texto) {
  int ini = 0, fim = int(texto.size());
  while (ini < fim && texto[ini].unicode() <= 32) ++ini;
  while (fim > ini && texto[fim - 1].unicode() <= 32) --fim;
  return texto.mid(ini, fim - ini);
}

QString MaiusculasAnsi(const QString& texto) {
  QString t = texto;
  for (QChar& c : t) {
    const QChar m = c.toUpper();  // the simple one-character mapping
    if (m != c && cp1252::canEncode(QString(m))) c = m;
  }
  return t;
}
