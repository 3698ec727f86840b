/*
 * Writes SAGRES export files through one QFile for each ArquivoSagres. cria() replaces the file
 * and opens it, and escreve() encodes each line with BytesDaLinha and flushes it at once. fecha()
 * closes the finished file, and the destructor calls descarta() so that a file still open is
 * removed.
 */
#include "export/LinhaSagres.h"

#include <stdexcept>

#include "platform/Cp1252.h"

namespace {

// Each CR and each LF becomes its own space, so "a\r\nb" becomes "a  b" with two spaces and the
// line keeps the length its fields add up to.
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

ArquivoSagres::ArquivoSagres(const QString& caminho) : m_caminho(caminho), m_arquivo(caminho) {}

ArquivoSagres::~ArquivoSagres() { descarta(); }

void ArquivoSagres::descarta() {
  if (m_arquivo.isOpen()) {
    m_arquivo.close();
    m_arquivo.remove();
  }
}

void ArquivoSagres::falha(const QString& acao) {
  throw ErroEntradaSaida(QStringLiteral("Não foi possível ") + acao + QStringLiteral(" o arquivo ") +
                         m_caminho + QStringLiteral(": ") + m_arquivo.errorString());
}

void ArquivoSagres::cria() {
  if (m_arquivo.isOpen()) m_arquivo.close();
  // A file that cannot be deleted stops here with the action "apagar", before any open is tried.
  if (m_arquivo.exists() && !m_arquivo.remove()) falha(QStringLiteral("apagar"));
  if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) falha(QStringLiteral("criar"));
  m_linhas = 0;
}

void ArquivoSagres::escreve(const QString& linha) {
  if (!m_arquivo.isOpen())
    throw std::logic_error("export file written before it was created: " +
                           m_caminho.toStdString());
  const QByteArray bytes = BytesDaLinha(linha);
  // A short write and a failed flush both throw, so m_linhas counts only lines that reached the
  // device.
  if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush()) falha(QStringLiteral("gravar"));
  ++m_linhas;
}

void ArquivoSagres::fecha() {
  if (!m_arquivo.isOpen()) return;
  m_arquivo.close();
  // close() leaves the file in place, and a later descarta() finds it closed and removes nothing.
  if (m_arquivo.error() != QFileDevice::NoError) falha(QStringLiteral("fechar"));
}
