// tcepb-export: the export run without windows.
#include <QCoreApplication>
#include <QTextStream>

#include "Versao.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcepb-export"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSAO));
  const QStringList args = app.arguments();
  QTextStream out(stdout);
  if (args.contains(QStringLiteral("--version"))) {
    out << "tcepb-export " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  QTextStream(stderr) << "tcepb-export: a exportação ainda não está disponível nesta versão."
                      << Qt::endl;
  return 3;
}
