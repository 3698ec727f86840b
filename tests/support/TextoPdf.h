#pragma once
// The text of a PDF file as poppler's pdftotext reads it (layout kept, a form feed after each
// page), so that a test reads a printed report the way a person would.

#include <QString>
#include <QStringList>

namespace testsupport {

// The whole text; empty when the file cannot be read.
QString TextoDoPdf(const QString& arquivo);
// The text of each page.
QStringList PaginasDoPdf(const QString& arquivo);
// The first page's size in points ("595 x 842" for A4 portrait), as pdfinfo reports it.
QString TamanhoDaPaginaPdf(const QString& arquivo);

}  // namespace testsupport
