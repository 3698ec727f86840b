#include "shell/TfrmAppException.h"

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
  TfrmAppException tratador{mensagens};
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
  return false;
}

void TAplicacao::TrataErroGravacao(const QString& texto) {
  MostraErroGravacao(texto, d->mensagens, [] { processEvents(); });
}
