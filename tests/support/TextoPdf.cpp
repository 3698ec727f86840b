/*
 * Runs poppler's pdftotext and pdfinfo as child processes and reads what they print. An empty
 * result stands for every failure: a tool that will not start, a crash, a non-zero exit or an
 * unreadable file.
 */
#include "support/TextoPdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {
namespace {

QString saidaDe(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QString TextoDoPdf(const QString& arquivo) {
  return saidaDe(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo,
                  QStringLiteral("-")});
}

QStringList PaginasDoPdf(const QString& arquivo) {
  // pdftotext ends every page with a form feed, so "p1\fp2\f" splits into three parts with a blank
  // last one, which is dropped; empty text from a failure becomes an empty list the same way.
  QStringList paginas = TextoDoPdf(arquivo).split(u'\f');
  if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
  return paginas;
}

QString TamanhoDaPaginaPdf(const QString& arquivo) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)"))
          .match(saidaDe(QStringLiteral("pdfinfo"), {arquivo}));
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace testsupport
