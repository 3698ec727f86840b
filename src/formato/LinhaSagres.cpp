#include "formato/LinhaSagres.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/Cp1252.h"
#include "platform/GravacaoSegura.h"

namespace {

QString semQuebras(QString texto) {
  for (QChar& c : texto)
    if (c == u'\r' || c == u'\n') c = u' ';
  return texto;
}

}  // namespace

QString LinhaSagres::texto() const { return semQuebras(m_texto); }

QByteArray BytesDaLinha(const QString& linha) {
  QByteArray bytes = cp1252::encode(semQuebras(linha));
  bytes.append("\r\n", 2);
  return bytes;
}

namespace {
// Lines are kept in memory and written in blocks of this size.
constexpr int kTamanhoBloco = 256 * 1024;
}  // namespace

ArquivoSagres::ArquivoSagres(const QString& caminho) : m_caminho(caminho) {}

// An unfinished file (cria() without fecha()) is dropped: QSaveFile discards what it did not
// commit, and the final name was never touched.
ArquivoSagres::~ArquivoSagres() = default;

void ArquivoSagres::falha(const QString& acao, qint64 bytes) {
  const QString motivo = m_arquivo ? MensagemFalhaGravacao(m_caminho, *m_arquivo, bytes)
                                   : QStringLiteral("Não foi possível %1 o arquivo %2").arg(acao, m_caminho);
  if (m_arquivo) m_arquivo->cancelWriting();
  m_arquivo.reset();
  m_bloco.clear();
  throw ErroEntradaSaida(motivo);
}

void ArquivoSagres::cria() {
  m_arquivo = std::make_unique<QSaveFile>(m_caminho);
  m_bloco.clear();
  m_linhas = 0;
  // Unbuffered: the blocks below are the buffering, and each write's failure is seen at once.
  if (!m_arquivo->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) falha(QStringLiteral("criar"));
}

void ArquivoSagres::despeja() {
  qint64 escritos = 0;
  while (escritos < m_bloco.size()) {
    const qint64 n = m_arquivo->write(m_bloco.constData() + escritos, m_bloco.size() - escritos);
    if (n <= 0) falha(QStringLiteral("gravar"), m_bloco.size() - escritos);
    escritos += n;
  }
  m_bloco.clear();
}

void ArquivoSagres::escreve(const QString& linha) {
  if (!aberto())
    throw std::logic_error("export file written before it was created: " +
                           m_caminho.toStdString());
  m_bloco += BytesDaLinha(linha);
  ++m_linhas;
  if (m_bloco.size() >= kTamanhoBloco) despeja();
}

void ArquivoSagres::descarta() {
  if (m_arquivo) m_arquivo->cancelWriting();
  m_arquivo.reset();
  m_bloco.clear();
  m_linhas = 0;
  if (QFileInfo::exists(m_caminho) && !QFile::remove(m_caminho))
    throw ErroEntradaSaida(QStringLiteral("Não foi possível apagar o arquivo ") + m_caminho);
}

void ArquivoSagres::fecha() {
  if (!aberto()) return;
  despeja();
  if (!m_arquivo->commit()) falha(QStringLiteral("gravar"));
  m_arquivo.reset();
}
