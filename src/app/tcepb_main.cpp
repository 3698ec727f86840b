// tcepb: the desktop module.
#include <QApplication>
#include <QTextStream>

#include "Versao.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TCE-PB"));
  if (app.arguments().contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "tcepb " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  QTextStream(stderr) << "tcepb: a janela principal ainda não está disponível." << Qt::endl;
  return 1;
}
