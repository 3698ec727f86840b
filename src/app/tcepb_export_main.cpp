// tcepb-export: the export run without windows.
#include <QCoreApplication>
#include <QTextStream>

#include "Versao.h"
#include "export/ExportacaoTerminal.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcepb-export"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSAO));
  QStringList args = app.arguments();
  args.removeFirst();
  if (args.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "tcepb-export " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  OpcoesExportacao opcoes;
  QString erro;
  if (args.contains(QStringLiteral("--help")) || !LeOpcoesExportacao(args, &opcoes, &erro)) {
    QTextStream err(stderr);
    if (!erro.isEmpty()) err << "tcepb-export: " << erro << Qt::endl;
    err << "uso: tcepb-export [--programa PASTA] (--mes MM | --orcamento | --dia DD/MM/AAAA) "
           "--entidade N\n"
           "                    [--unidade UUUUUU] --saida PASTA [--arquivos LISTA | --todos]\n"
           "                    [--consolidado] [--validar] [--pdf-erros ARQUIVO]"
        << Qt::endl;
    return args.contains(QStringLiteral("--help")) ? 0 : kSaidaConfiguracao;
  }
  return ExecutaExportacao(opcoes);
}
