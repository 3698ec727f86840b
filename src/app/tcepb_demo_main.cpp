// tcepb-demo: builds a demo installation in a folder.
#include <QCoreApplication>
#include <QTextStream>

#include "Versao.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "tcepb-demo " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  QTextStream(stderr) << "tcepb-demo: a instalação de demonstração ainda não está disponível."
                      << Qt::endl;
  return 1;
}
