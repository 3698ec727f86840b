/*
 * Connects the event loop to the shared exception handling: TAplicacao::notify catches what an
 * event handler throws and hands it to TfrmAppException, which calls TrataExcecao with the message
 * boxes and, when a data module is set, a callback that reconnects it.
 */
#include "ui/TfrmAppException.h"

#include "base/Tdm.h"
#include "base/TraducaoErros.h"
#include "base/TratamentoExcecao.h"
#include "ui/MensagensQt.h"

void TfrmAppException::AppException(QObject* sender, std::exception_ptr excecao) {
  Q_UNUSED(sender);
  Tdm* dm = m_dm;
  // With no data module an empty function is passed, so nothing can be reconnected.
  TrataExcecao(excecao, m_mensagens, dm ? std::function<void()>([dm] { dm->Reconecta(); })
                                        : std::function<void()>());
}

struct TAplicacao::Impl {
  MensagensQt mensagens;
  // Declared after mensagens because it keeps a reference to it and members are built in
  // declaration order.
  TfrmAppException tratador{mensagens};
  bool terminando = false;
};

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv), d(new Impl) {}

TAplicacao::~TAplicacao() { delete d; }

IMensagens& TAplicacao::mensagens() { return d->mensagens; }

void TAplicacao::DefineDataModule(Tdm* dm) { d->tratador.DefineDataModule(dm); }

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const FimDaAplicacao&) {
    // Once the end has been requested, later exceptions are dropped without a message while the
    // loop winds down.
    d->terminando = true;
    QApplication::exit(1);
  } catch (...) {
    if (!d->terminando) d->tratador.AppException(receiver, std::current_exception());
  }
  return false;
}

void TAplicacao::TrataErroGravacao(const QString& texto) {
  MostraErroGravacao(texto, d->mensagens, [] { processEvents(); });
}
