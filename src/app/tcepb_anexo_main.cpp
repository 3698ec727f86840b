// tcepb-anexo: prints one of the court's annexes to a PDF file without windows.
//
//   tcepb-anexo [--programa PASTA] --anexo I..VIII (--mes MM | --periodo DD/MM/AAAA DD/MM/AAAA)
//               [--entidade N] --pdf ARQUIVO
//
// As in the annex window, a month and a period may both be given: the period's dates replace the
// month's, and annexes I, II, III and V still filter by the month.
//
// Exit status: 0 printed; 2 nothing to print (no month nor period, or annex VIII without any act
// in the period); 3 configuration or database failure, or bad arguments.
#include <QDate>
#include <QGuiApplication>
#include <QTextStream>

#include "Versao.h"
#include "reports/ui/RelatoriosAnexos.h"
#include "base/Configuracao.h"
#include "base/MensagensTerminal.h"
#include "base/Tdm.h"
#include "base/TraducaoErros.h"

namespace {

// Exit statuses: 0 when the PDF was written, 2 when there was nothing to print, 3 for bad
// arguments and for configuration or database failures.
constexpr int kSaidaImpresso = 0;
constexpr int kSaidaNadaImpresso = 2;
constexpr int kSaidaFalha = 3;

const QString kUso = QStringLiteral(
    "uso: tcepb-anexo [--programa PASTA] --anexo I..VIII (--mes MM | --periodo DD/MM/AAAA DD/MM/AAAA)\n"
    "                 [--entidade N] --pdf ARQUIVO");

struct Opcoes {
  QString programa;
  Anexo anexo = Anexo::I;
  // Kept because anexo already defaults to I, so the field alone cannot show whether --anexo was
  // given.
  bool temAnexo = false;
  // 0 means no --mes. Otherwise it is 1 to 12.
  int mes = 0;
  // Both dates stay invalid when --periodo is absent; imprime tests inicio alone to tell.
  QDate inicio, fim;
  // 0 means no entity filter, which is why 0 passes the range check below.
  int entidade = 0;
  QString pdf;
};

bool leOpcoes(const QStringList& a, Opcoes* o, QString* erro) {
  // Moves i onto the value it consumes, so the loop's ++i then reaches the next option. A value
  // missing at the end of the list is an error that names the option.
  auto valor = [&](int& i, QString* v) {
    if (i + 1 >= a.size()) {
      *erro = QStringLiteral("falta o valor de ") + a[i];
      return false;
    }
    *v = a[++i];
    return true;
  };
  // A repeated option overwrites the earlier one; --mes and --periodo may both be given.
  for (int i = 0; i < a.size(); ++i) {
    const QString& op = a[i];
    QString v;
    if (op == u"--programa") {
      if (!valor(i, &o->programa)) return false;
    } else if (op == u"--anexo") {
      if (!valor(i, &v)) return false;
      if (!AnexoDoNumeral(v, &o->anexo)) {
        *erro = QStringLiteral("anexo inválido: ") + v + QStringLiteral(" (I a VIII)");
        return false;
      }
      o->temAnexo = true;
    } else if (op == u"--mes") {
      if (!valor(i, &v)) return false;
      bool ok = false;
      o->mes = v.toInt(&ok);
      if (!ok || o->mes < 1 || o->mes > 12) {
        *erro = QStringLiteral("mês inválido: ") + v;
        return false;
      }
    } else if (op == u"--periodo") {
      QString fim;
      // The two calls consume two values in a row: "--periodo 01/03/2017 31/03/2017" leaves i on
      // the end date.
      if (!valor(i, &v) || !valor(i, &fim)) return false;
      o->inicio = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
      o->fim = QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));
      if (!o->inicio.isValid() || !o->fim.isValid()) {
        *erro = QStringLiteral("período inválido: ") + v + u' ' + fim;
        return false;
      }
      if (o->fim < o->inicio) {
        *erro = QStringLiteral("o período termina antes de começar: ") + v + u' ' + fim;
        return false;
      }
    } else if (op == u"--entidade") {
      if (!valor(i, &v)) return false;
      bool ok = false;
      o->entidade = v.toInt(&ok);
      if (!ok || o->entidade < 0 || o->entidade > 99) {
        *erro = QStringLiteral("entidade inválida: ") + v;
        return false;
      }
    } else if (op == u"--pdf") {
      if (!valor(i, &o->pdf)) return false;
    } else {
      *erro = QStringLiteral("opção desconhecida: ") + op;
      return false;
    }
  }
  // erro is empty on entry and every earlier failure has already returned, so an empty erro here
  // means success.
  if (!o->temAnexo) *erro = QStringLiteral("falta --anexo");
  else if (o->pdf.isEmpty()) *erro = QStringLiteral("falta --pdf");
  return erro->isEmpty();
}

int imprime(const Opcoes& o) {
  // Set before anything below looks up the program folder.
  if (!o.programa.isEmpty()) DefinePastaPrograma(o.programa);
  MensagensTerminal mensagens;
  try {
    Tdm dm(mensagens);
    SelecaoAnexos s;
    s.exercicio = dm.Cliente(QStringLiteral("MEXER")).trimmed();
    if (o.entidade != 0) {
      bool achou = false;
      // The loop does not stop at a match, so with duplicate codes the last entity listed is the
      // one chosen.
      for (const EntidadeAnexo& e : EntidadesAnexos(dm.Conexao))
        if (e.empresa == o.entidade) {
          s.EscolheEntidade(e.empresa, e.nome);
          achou = true;
        }
      if (!achou) {
        mensagens.Mostra(QStringLiteral("Entidade %1 não cadastrada.").arg(o.entidade), QStringLiteral("Atenção"),
                         IconeMensagem::Aviso);
        return kSaidaFalha;
      }
    }
    // The month is applied before the period, so the period's dates replace the month's ones.
    if (o.mes != 0) s.EscolheMes(o.mes);
    if (o.inicio.isValid()) s.DefinePeriodo(o.inicio, o.fim);
    // The check runs after both settings, so a run with neither prints nothing and exits 2, not 3.
    if (o.mes == 0 && !o.inicio.isValid()) {
      mensagens.Mostra(QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"), QStringLiteral("Atenção"),
                       IconeMensagem::Informacao);
      return kSaidaNadaImpresso;
    }
    std::optional<RelatorioBandas> r =
        MontaAnexo(dm.Conexao, o.anexo, s, dm.Cliente(QStringLiteral("CLNT1")));
    // No report is the case of annex VIII without any act in the period, so the message is the
    // fixed one for missing decrees.
    if (!r) {
      mensagens.Mostra(kNenhumDecreto, QStringLiteral("Atenção"), IconeMensagem::Aviso);
      return kSaidaNadaImpresso;
    }
    r->GravaPdf(o.pdf);
    // The annex's enum value indexes ListaAnexos(), so the printed name is the one listed at that
    // position.
    QTextStream(stdout) << ListaAnexos().at(int(o.anexo)).ANEXOS << ": " << o.pdf << Qt::endl;
    return kSaidaImpresso;
  } catch (const FimDaAplicacao&) {
    return kSaidaFalha;
  } catch (...) {
    // A recognised error gets its translated text and icon; any other error shows its raw message
    // under "Erro". Both exit 3.
    const ExcecaoClassificada c = ClassificaExcecao(std::current_exception());
    const TraducaoExcecao t = TraduzExcecao(c);
    if (t.mensagem)
      mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
    else
      mensagens.Mostra(c.mensagem, QStringLiteral("Erro"), IconeMensagem::Erro);
    return kSaidaFalha;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
  // A scripted run has no display: the report is drawn off screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tcepb-anexo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSAO));
  QStringList args = QCoreApplication::arguments();
  // Drops the program's own path, so leOpcoes sees only the options.
  args.removeFirst();
  // Checked anywhere in the list and before parsing, so they win over arguments that would
  // otherwise fail.
  if (args.contains(QStringLiteral("--version"))) {
    QTextStream(stdout) << "tcepb-anexo " << TCEPB_VERSAO << Qt::endl;
    return 0;
  }
  if (args.contains(QStringLiteral("--help"))) {
    QTextStream(stdout) << kUso << Qt::endl;
    return 0;
  }
  Opcoes o;
  QString erro;
  if (!leOpcoes(args, &o, &erro)) {
    QTextStream(stderr) << "tcepb-anexo: " << erro << Qt::endl << kUso << Qt::endl;
    return kSaidaFalha;
  }
  return imprime(o);
}
