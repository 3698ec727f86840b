#pragma once
// The application-wide exception handler of the desktop module. Every exception that an event
// handler does not catch ends here, is explained in Portuguese by the translation rules and
// shown in one message box; a lost connection is reconnected.

#include <QApplication>
#include <exception>

#include "shell/Mensagem.h"

class TfrmAppException {
 public:
  explicit TfrmAppException(IMensagens& mensagens) : m_mensagens(mensagens) {}
  void AppException(QObject* sender, std::exception_ptr excecao);

 private:
  IMensagens& m_mensagens;
};

// The application object: runs every event inside the handler. A FimDaAplicacao ends the run.
class TAplicacao : public QApplication {
 public:
  TAplicacao(int& argc, char** argv);
  ~TAplicacao() override;
  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the messages of a dataset post error and ends the application after a deadlock.
  void TrataErroGravacao(const QString& texto);

  IMensagens& mensagens();

 private:
  struct Impl;
  Impl* d;
};
