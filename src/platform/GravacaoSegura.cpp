/*
 * Writes a whole file through QSaveFile, which holds the new bytes in a temporary file until
 * commit puts it in place, and turns each failure (open, write, commit) into an ErroGravacao whose
 * text MensagemFalhaGravacao builds.
 */
#include "platform/GravacaoSegura.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

QString MensagemFalhaGravacao(const QString& caminho, const QFileDevice& arquivo, qint64 bytes) {
  const QString nativo = QDir::toNativeSeparators(caminho);
  const QStorageInfo disco(QFileInfo(caminho).absolutePath());
  // A disk counts as full when its free bytes are fewer than the bytes still needed plus 4096:
  // with 100 left and 3000 free, 3000 < 4196 gives the disk-full text; qMax makes zero need one
  // byte.
  if (disco.isValid() && disco.bytesAvailable() < qMax<qint64>(bytes, 1) + 4096)
    return QStringLiteral("Não há espaço em disco para gravar o arquivo \"%1\". Libere espaço na "
                          "unidade e tente novamente.")
        .arg(nativo);
  return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nativo, arquivo.errorString());
}

void GravaArquivo(const QString& caminho, const QByteArray& bytes) {
  // Unbuffered: each write reaches the system at once, so its failure is seen here and not lost
  // in a later flush.
  QSaveFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw ErroGravacao(MensagemFalhaGravacao(caminho, arquivo, bytes.size()));
  qint64 escritos = 0;
  while (escritos < bytes.size()) {
    const qint64 n = arquivo.write(bytes.constData() + escritos, bytes.size() - escritos);
    if (n <= 0) {
      // Built before cancelWriting, while the device's error text is still that of the failed
      // write.
      const QString mensagem = MensagemFalhaGravacao(caminho, arquivo, bytes.size() - escritos);
      arquivo.cancelWriting();
      throw ErroGravacao(mensagem);
    }
    escritos += n;
  }
  if (!arquivo.commit()) throw ErroGravacao(MensagemFalhaGravacao(caminho, arquivo, bytes.size()));
}
