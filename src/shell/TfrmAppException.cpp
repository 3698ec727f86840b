/*
 * Runs the application and catches every exception that escapes an event handler, in notify.
 * FimDaAplicacao marks the run as ending and exits with code 1. Any other exception goes to
 * TrataExcecao together with the current data module, unless the run is already ending.
 * TrataErroGravacao feeds the write-error rules two lookups, each on a connection of its own,
 * shows every message the rules return, and then throws FimDaAplicacao when the rules ask to
 * finish.
 */
#include "shell/TfrmAppException.h"

#include "shell/Configuracao.h"
#include "shell/Tdm.h"
#include "shell/TraducaoErros.h"
#include "shell/TratamentoExcecao.h"
#include "ui/MensagensQt.h"

void TfrmAppException::AppException(QObject* sender, std::exception_ptr excecao) {
  Q_UNUSED(sender);
  TrataExcecao(excecao, m_mensagens, Tdm::instancia());
}

struct TAplicacao::Impl {
  MensagensQt mensagens;
  // Declared after mensagens so that it is built after the object it keeps a reference to, and
  // destroyed before it.
  TfrmAppException tratador{mensagens};
  // Once exit has been requested, later exceptions are swallowed without any message box.
  bool terminando = false;
};

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv), d(new Impl) {}

TAplicacao::~TAplicacao() { delete d; }

IMensagens& TAplicacao::mensagens() { return d->mensagens; }

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const FimDaAplicacao&) {
    d->terminando = true;
    QApplication::exit(1);
  } catch (...) {
    if (!d->terminando) d->tratador.AppException(receiver, std::current_exception());
  }
  // Reached only after an exception was caught: the event counts as not handled.
  return false;
}

void TAplicacao::TrataErroGravacao(const QString& texto) {
  // The separate connection of these checks uses the existence test's parameters.
  ConsultasTrataErro consultas;
  // Uses the ordinary connection parameters, with the client library taken from the ini key DLL,
  // or fbclient.dll when that key is empty.
  auto conecta = [] {
    auto p = ParametrosConexao();
    const QString dll = LeIniKepo(QStringLiteral("DLL"));
    p.clientLibrary = dll.isEmpty() ? QStringLiteral("fbclient.dll") : dll;
    return p;
  };
  // Each call opens and closes its own connection. The result is the trimmed VALOR of the first
  // matching row, or an empty string when there is none.
  consultas.configKepo = [&](const QString& parametro) {
    fb::Connection c(conecta());
    c.open();
    fb::Query q(c, QStringLiteral("SELECT A.* FROM CONFIG_KEPO A WHERE A.modulo = 'CONTAS' AND "
                                  "A.parametro = '") +
                       parametro + QStringLiteral("' "));
    q.open();
    return q.next() ? q.value(QStringLiteral("VALOR")).toString().trimmed() : QString();
  };
  // With no CADCLI row, the BloqueioBanco fields keep their defaults.
  consultas.bloqueio = [&] {
    fb::Connection c(conecta());
    c.open();
    fb::Query q(c, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    q.open();
    BloqueioBanco b;
    if (q.next()) {
      b.BLOQBANCO = q.value(0).toString().trimmed();
      b.BLOQNOME = q.value(1).toString();
      b.BLOQMSG = q.value(2).toString();
    }
    return b;
  };
  const ResultadoTrataErro r = ::TrataErroGravacao(texto, consultas);
  for (const MensagemErro& m : r.mensagens) {
    // Pending events run before each box, so the window can repaint between messages.
    processEvents();
    d->mensagens.Mostra(m.texto, m.titulo, m.icone);
  }
  // FimDaAplicacao carries the first message of the rules, or the original error text when the
  // rules produced none.
  if (r.finaliza) throw FimDaAplicacao(r.mensagens.isEmpty() ? texto : r.mensagens.first().texto);
}
