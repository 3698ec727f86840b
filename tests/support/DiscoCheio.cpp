/*
 * Gives a test a tiny disk it can fill. On Linux the constructor mounts a tmpfs of the requested
 * size on its temporary folder and keeps the mount's output as the reason if mounting fails. The
 * destructor unmounts only what was mounted. `enche` fills the space with a filler file and
 * `esvazia` deletes it.
 */
#include "support/DiscoCheio.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

namespace {

bool executa(const QString& programa, const QStringList& argumentos, QString* saida) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, argumentos);
  // Waits at most 30 seconds; on timeout the process's error string becomes the output.
  if (!p.waitForFinished(30000)) {
    *saida = p.errorString();
    return false;
  }
  *saida = QString::fromLocal8Bit(p.readAll()).trimmed();
  // Succeeds only on a normal exit with code zero.
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

DiscoCheio::DiscoCheio(int kilobytes) {
#ifdef Q_OS_LINUX
  QString saida;
  m_montado = executa(QStringLiteral("mount"),
                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                       QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                       m_dir.path()},
                      &saida);
  if (!m_montado) m_motivo = saida;
#else
  Q_UNUSED(kilobytes);
  m_motivo = QStringLiteral("só no Linux");
#endif
}

DiscoCheio::~DiscoCheio() {
  if (!m_montado) return;
  QString saida;
  executa(QStringLiteral("umount"), {m_dir.path()}, &saida);
}

void DiscoCheio::enche() {
  QFile f(pasta() + QStringLiteral(".enchimento"));
  // If the filler cannot be opened, nothing is written and the disk stays as it was.
  if (!f.open(QIODevice::Append)) return;
  const QByteArray bloco(4096, 'x');
  // Each block is flushed because a buffered write can succeed before the disk refuses the bytes.
  // The loop stops at the first short write or failed flush.
  while (f.write(bloco) == bloco.size() && f.flush()) {
  }
  // The last partial block, byte by byte.
  while (f.write("x", 1) == 1 && f.flush()) {
  }
}

// Removing the filler frees the space that `enche` took.
void DiscoCheio::esvazia() { QFile::remove(pasta() + QStringLiteral(".enchimento")); }

}  // namespace testsupport
