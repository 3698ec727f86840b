#pragma once
// The application-wide exception handler of the desktop module. Every exception that an event
// handler does not catch ends here, is explained in Portuguese by the translation rules and
// shown in one message box; a lost connection is reconnected.

#include <QApplication>
#include <exception>

#include "base/Mensagem.h"

class Tdm;

class TfrmAppException {
 public:
  // `dm`: the data module that reconnects after a lost connection; none before it exists.
  explicit TfrmAppException(IMensagens& mensagens, Tdm* dm = nullptr)
      : m_mensagens(mensagens), m_dm(dm) {}
  void AppException(QObject* sender, std::exception_ptr excecao);
  void DefineDataModule(Tdm* dm) { m_dm = dm; }

 private:
  IMensagens& m_mensagens;
  Tdm* m_dm;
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
  // The data module the handler reconnects after a lost connection, while it exists (nullptr
  // when it ends).
  void DefineDataModule(Tdm* dm);

 private:
  struct Impl;
  Impl* d;
};
