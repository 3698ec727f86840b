#pragma once
// A private Firebird server for the tests of server installations: the system's server program
// started as a child process of the test, on the loopback address and a port of its own, with its
// own configuration, security database and lock folder under a temporary folder. No system
// service is used or touched; the server is stopped when the object goes (and, should the test
// process die, by the system, as the child of a process that is gone).

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class ServidorFirebird {
 public:
  // Starts a server that knows `usuario` with `senha` (allowed to create databases) besides its
  // administrator. Null when it cannot start; `motivo` then says why, in a line a skipped test
  // can show.
  static std::unique_ptr<ServidorFirebird> inicia(const QString& usuario, const QString& senha, QString* motivo);
  ~ServidorFirebird();
  ServidorFirebird(const ServidorFirebird&) = delete;
  ServidorFirebird& operator=(const ServidorFirebird&) = delete;

  // "127.0.0.1/PORTA": the Servidor of a suite's INI file that uses this server.
  QString endereco() const;
  int porta() const { return m_porta; }
  bool rodando() const;

  // The server goes away at once (killed, as a crash or a power cut would end it).
  void derruba();
  // Starts it again, same port and folders. False (with `motivo`) when it does not come up.
  bool reinicia(QString* motivo);
  // Stops it in order.
  void para();

 private:
  ServidorFirebird() = default;
  bool sobe(QString* motivo);

  QTemporaryDir m_pasta;
  QString m_programa;
  int m_porta = 0;
  std::unique_ptr<QProcess> m_processo;
};
