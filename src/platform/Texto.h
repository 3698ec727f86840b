#pragma once
// Text helpers shared by every layer: trimming as the suite trims, and upper case as the
// database gives it for Windows-1252 text.

#include <QString>

// Removes leading and trailing spaces and control characters (codes 0 to 32); other blanks,
// such as a non-breaking space, stay.
QString Apara(const QString& texto);
// Upper case as the database's Upper() and the dataset filters give it for Windows-1252 text:
// accented letters too ("ção" → "ÇÃO"); a letter whose upper case is not a Windows-1252
// character stays as it is.
QString MaiusculasAnsi(const QString& texto);
