// tcepb-export: the export run without windows.
#include <QCoreApplication>
#include <QTextStream>

#include "Versao.h"
#include "shell/Configuracao.h"
#include "shell/MensagensTerminal.h"
#include "shell/Tdm.h"
#include "shell/TraducaoErros.h"

namespace {

constexpr int kSaidaConfiguracao = 3;

int falhaInesperada(std::exception_ptr e, IMensagens& mensagens) {
  const ExcecaoClassificada c = ClassificaExcecao(e);
  const TraducaoExcecao t = TraduzExcecao(c.tipo, c.codigo, c.mensagem);
  if (t.mensagem)
    mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
  else
    mensagens.Mostra(c.mensagem, QStringLiteral("Erro"), IconeMensagem::Erro);
  return kSaidaConfiguracao;
}

}  // namespace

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
  const int programa = int(args.indexOf(QStringLiteral("--programa")));
  if (programa > 0 && programa + 1 < args.size()) DefinePastaPrograma(args[programa + 1]);

  MensagensTerminal mensagens;
  try {
    Tdm dm(mensagens);
    out << "Base de dados: " << dm.Cliente(QStringLiteral("CLNT1")).trimmed()
        << ", exercício " << dm.Cliente(QStringLiteral("MEXER")).trimmed() << Qt::endl;
    QTextStream(stderr) << "tcepb-export: a exportação ainda não está disponível nesta versão."
                        << Qt::endl;
    return kSaidaConfiguracao;
  } catch (const FimDaAplicacao&) {
    return kSaidaConfiguracao;
  } catch (...) {
    return falhaInesperada(std::current_exception(), mensagens);
  }
}
