// tcepb-export: the export run without windows.
//
// Only --pdf-erros needs the graphics layer (fonts and the PDF writer of the report renderer);
// every other run, and --version, starts without it and needs no display.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

#include "Versao.h"
#include "export/ExportacaoTerminal.h"
#include "platform/PedidoDeTermino.h"
#include "reports/ui/RelatorioErros.h"

namespace {

bool pedePdf(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--pdf-erros") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any thread exists: Ctrl-C and SIGTERM cancel the run (after the file being written),
  // never through the database engine.
  termino::Instala([](int) {});
  std::unique_ptr<QCoreApplication> app;
  if (pedePdf(argc, argv)) {
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // A scripted run has no display: the report is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("tcepb-export"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSAO));
  QStringList args = QCoreApplication::arguments();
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
  return ExecutaExportacao(opcoes, ImprimeErrosPdf);
}
