/*
 * Converts between Windows-1252 bytes and QString: a 32-entry table covers the bytes 0x80 to 0x9F,
 * and every other byte is its own code point. decode fills a string of equal length byte by byte;
 * encode and canEncode use byteOf, the reverse lookup.
 */
#include "platform/Cp1252.h"

#include <QHash>

namespace cp1252 {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte is its own code point.
const char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Any other character is searched in the table, its position plus 0x80 giving the byte, or -1 when
// it is absent.
int byteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kAlto[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

QString decode(const char* data, int size) {
  QString out;
  out.resize(size);
  QChar* d = out.data();
  for (int i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kAlto[b - 0x80]) : QChar(b);
  }
  return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

QByteArray encode(const QString& text, char substitute) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const int b = byteOf(ch.unicode());
    // Each UTF-16 unit gives one byte, so a character outside the BMP becomes two substitutes.
    out.append(b < 0 ? substitute : char(b));
  }
  return out;
}

bool canEncode(const QString& text) {
  for (const QChar ch : text)
    if (byteOf(ch.unicode()) < 0) return false;
  return true;
}

}  // namespace cp1252
