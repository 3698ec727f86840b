// tcepb-demo: builds a demo installation in a folder.
#include <QCoreApplication>
#include <QTextStream>

#include "Versao.h"
#include "demo/InstalacaoDemo.h"

namespace {

const char* kUso =
    "uso: tcepb-demo PASTA [--ano AAAA] [--escala N] [--erros] [--camara] [--servidor HOST[/PORTA]]\n"
    "  Cria em PASTA (nova ou vazia) uma instalação de demonstração completa: o Kepo.ini da suíte,\n"
    "  o banco do exercício com um município fictício da Paraíba, o banco PCASP e as tabelas do TCE.\n"
    "  --ano     exercício (padrão 2017)\n"
    "  --escala  volume: 1 é uma cidade pequena, 50 uma capital (padrão 1)\n"
    "  --erros   planta erros conhecidos que o módulo deve apontar e lista cada um com o comando\n"
    "            do tcepb-export que o mostra (a unidade orçamentária sem código do TCE, que para\n"
    "            toda exportação, fica numa segunda instalação, em PASTA/UNIDADE_SEM_CODIGO)\n"
    "  --camara  instalação da câmara municipal: a entidade padrão da suíte é o legislativo (os atos\n"
    "            de abertura de créditos são portarias)";

// valor is written even when the text is not a number; only the returned flag tells.
bool inteiro(const QString& texto, int* valor) {
  bool ok = false;
  *valor = texto.toInt(&ok);
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcepb-demo"));
  QTextStream out(stdout), err(stderr);
  QStringList args = app.arguments();
  args.removeFirst();
  if (args.contains(QStringLiteral("--version"))) {
    out << "tcepb-demo " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  if (args.contains(QStringLiteral("--help"))) {
    out << kUso << Qt::endl;
    return 0;
  }
  OpcoesDemo o;
  // The first argument that does not start with "--" is the folder, and a second such argument is
  // rejected. --ano, --escala and --servidor with nothing after them fall through to "argumento
  // inesperado".
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == u"--erros") {
      o.erros = true;
    } else if (a == u"--camara") {
      o.camara = true;
    } else if ((a == u"--ano" || a == u"--escala") && i + 1 < args.size()) {
      int v = 0;
      // Only the number's form is checked here; "--escala abc" exits 2 with the usage text.
      if (!inteiro(args[++i], &v)) {
        err << "tcepb-demo: valor inválido para " << a << ": " << args[i] << "\n" << kUso << Qt::endl;
        // Argument errors exit 2, while a failed build exits 1.
        return 2;
      }
      (a == u"--ano" ? o.ano : o.escala) = v;
    } else if (a == u"--servidor" && i + 1 < args.size()) {
      o.servidor = args[++i];
    } else if (!a.startsWith(QStringLiteral("--")) && o.pasta.isEmpty()) {
      o.pasta = a;
    } else {
      err << "tcepb-demo: argumento inesperado: " << a << "\n" << kUso << Qt::endl;
      return 2;
    }
  }
  if (o.pasta.isEmpty()) {
    err << kUso << Qt::endl;
    return 2;
  }
  // Filled in by the program, never from the command line.
  o.pastaScripts = PastaScriptsDemo();
  try {
    const ResultadoDemo r = ConstroiDemo(o);
    // The description is given the executable's folder, and the output is flushed before exit.
    out << DescreveDemo(r, QCoreApplication::applicationDirPath());
    out.flush();
    return 0;
  } catch (const ErroDemo& e) {
    err << "tcepb-demo: " << e.mensagem() << Qt::endl;
    return 1;
  }
}
