#pragma once
// Writing a whole file so that a failure never leaves it damaged: the new content goes to a
// temporary file beside it, every write is checked, and only a complete file replaces the old
// one (one rename). On failure the old file stays exactly as it was.
//
// Every file the module writes whole (INI files, the error list, court tables, grid layouts,
// PDFs) goes through here; the export files keep their own writer on the same rules.

#include <QByteArray>
#include <QString>
#include <stdexcept>

class QFileDevice;

// A file that could not be written; the message says what happened, in the system's words
// ("Não há espaço em disco para gravar o arquivo ..." when the disk is full).
class ErroGravacao : public std::runtime_error {
 public:
  explicit ErroGravacao(const QString& mensagem)
      : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
  const QString& mensagem() const { return m_mensagem; }

 private:
  QString m_mensagem;
};

// Replaces `caminho` with `bytes`. Throws ErroGravacao.
void GravaArquivo(const QString& caminho, const QByteArray& bytes);

// The message of a failed write to `caminho` through `arquivo` (its error text), which needed
// `bytes` more bytes: a full disk is named as such.
QString MensagemFalhaGravacao(const QString& caminho, const QFileDevice& arquivo, qint64 bytes = 1);
