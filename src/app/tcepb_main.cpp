// tcepb: the desktop module.
//
//   tcepb [--programa PASTA] [--usuario NOME]
//
// --programa  the program folder, where the suite's INI file "Kepo.ini" is looked for (default:
//             the folder of this executable); points the module at another installation, such as
//             a demo installation.
// --usuario   the name of the person using the module, handed over by the suite's other modules
//             when they start this one (default: the operating system's login name).
#include <QTextStream>

#include "Versao.h"
#include "platform/PedidoDeTermino.h"
#include "base/Configuracao.h"
#include "shell/ui/TFrmPrincipalPB2018.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/TfrmOpenDiretorio.h"
#include "base/Usuario.h"
#include "ui/Imagens.h"

namespace {

constexpr int kSaidaFalha = 1;

QString argumento(const QStringList& args, const QString& nome) {
  const int i = int(args.indexOf(nome));
  return i > 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any thread exists: a termination request (SIGTERM, Ctrl-C) closes the module as a user
  // closing its window would, never through the database engine.
  termino::Instala([](int) {
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app,
          [] {
            for (QWidget* w : QApplication::topLevelWidgets())
              if (auto* principal = qobject_cast<TFrmPrincipalPB2018*>(w)) principal->close();
          },
          Qt::QueuedConnection);
  });
  TAplicacao app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TCE-PB"));
  QApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSAO));
  QApplication::setWindowIcon(Imagens::Icone(Imagens::Figura::Aplicacao));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "tcepb " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  if (const QString pasta = argumento(args, QStringLiteral("--programa")); !pasta.isEmpty())
    DefinePastaPrograma(pasta);
  if (const QString usuario = argumento(args, QStringLiteral("--usuario")); !usuario.isEmpty())
    DefineUsuarioAtual(usuario);

  try {
    Tdm dm(app.mensagens());
    // The handler reconnects this data module while it exists.
    struct Vinculo {
      TAplicacao& app;
      ~Vinculo() { app.DefineDataModule(nullptr); }
    } vinculo{app};
    app.DefineDataModule(&dm);
    TFrmPrincipalPB2018 principal(dm, app.mensagens());
    // The folder picker of the run; the export window asks a fresh one for each folder.
    auto* frmOpenDiretorio = new TfrmOpenDiretorio(app.mensagens(), &principal);
    Q_UNUSED(frmOpenDiretorio);
    principal.show();
    // A request that came while the module was starting closes it at once.
    if (termino::Pedido()) QMetaObject::invokeMethod(&principal, &QWidget::close, Qt::QueuedConnection);
    return app.exec();
  } catch (const FimDaAplicacao&) {
    // The message was shown; the run ends.
    return kSaidaFalha;
  } catch (...) {
    // Shown as the application-wide handler shows any error; the run cannot go on.
    TfrmAppException(app.mensagens()).AppException(nullptr, std::current_exception());
    return kSaidaFalha;
  }
}
