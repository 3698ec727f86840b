#pragma once
// Windows-1252 ("ANSI") text, the code page of the suite's databases, INI files and export files.
// Qt has no codec for it without ICU, so the system keeps its own: one table, used everywhere.

#include <QByteArray>
#include <QString>

namespace cp1252 {

// Bytes in Windows-1252 to text. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
QString decode(const QByteArray& bytes);
QString decode(const char* data, int size);

// Text to Windows-1252. A character the code page cannot hold becomes `substitute`.
QByteArray encode(const QString& text, char substitute = '?');

// True when every character of `text` can be written in Windows-1252.
bool canEncode(const QString& text);

}  // namespace cp1252
