#pragma once
// How the core asks the person in front of it something, or tells them something: a message
// box with the system's own text, caption and icon. The desktop module answers with a real
// message box, tcepb-export with the terminal, tests with a recorder.
//
// Texts are the system's own, verbatim; a carriage return ("\r") in them is a line break.

#include <QString>

enum class IconeMensagem { Nenhum, Informacao, Aviso, Erro, Pergunta };
enum class BotoesMensagem { Ok, SimNao, OkCancela };
enum class RespostaMensagem { Ok, Sim, Nao, Cancela };

class IMensagens {
 public:
  virtual ~IMensagens() = default;
  virtual RespostaMensagem Mostra(const QString& texto, const QString& titulo, IconeMensagem icone,
                                  BotoesMensagem botoes = BotoesMensagem::Ok) = 0;
};

// A condition after which the application ends (a missing database, a deadlock during a
// post). The message was already shown when this is thrown; the front end only ends.
class FimDaAplicacao : public std::exception {
 public:
  explicit FimDaAplicacao(QString motivo) : m_motivo(std::move(motivo)), m_bytes(m_motivo.toUtf8()) {}
  const QString& motivo() const { return m_motivo; }
  const char* what() const noexcept override { return m_bytes.constData(); }

 private:
  QString m_motivo;
  QByteArray m_bytes;
};
