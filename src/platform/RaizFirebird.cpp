#include "platform/RaizFirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fb {

namespace {

#ifndef _WIN32

// The system's Firebird folder: the one whose plugins hold the embedded engine.
QString raizDoSistema() {
  QStringList candidatas;
  const QDir lib(QStringLiteral("/usr/lib"));
  for (const QString& d : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    candidatas << lib.filePath(d) + QStringLiteral("/firebird/3.0");
  candidatas << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/usr/lib64/firebird")
             << QStringLiteral("/opt/firebird");
  for (const QString& c : candidatas) {
    const QDir plugins(c + QStringLiteral("/plugins"));
    if (plugins.exists() && !plugins.entryList({QStringLiteral("libEngine*.so")}, QDir::Files).isEmpty())
      return c;
  }
  return {};
}

// The system's configuration with the shared-database server mode (and, since each attachment then
// has a page cache of its own, the cache size a single-process engine would have).
QByteArray configuracao(const QString& sistema) {
  QFile f(sistema + QStringLiteral("/firebird.conf"));
  QByteArray out;
  bool temCache = false;
  if (f.open(QIODevice::ReadOnly)) {
    for (const QByteArray& linha : f.readAll().split('\n')) {
      const QByteArray t = linha.trimmed();
      if (t.startsWith("ServerMode")) continue;
      if (t.startsWith("DefaultDbCachePages")) temCache = true;
      out += linha + '\n';
    }
  }
  out += "\n# tcepb: several programs of the module open the same local database at once.\n";
  out += "ServerMode = SuperClassic\n";
  if (!temCache) out += "DefaultDbCachePages = 2048\n";
  return out;
}

// The character sets' folder: the engine takes its configuration from the system's folder, but
// loads the character-set library from the configuration folder and refuses one whose real path
// lies elsewhere, so "intl" holds a copy of each library (the configuration files are links).
bool intlPronta(const QString& pasta, const QString& sistema) {
  for (const QFileInfo& e : QDir(sistema + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
    const QFileInfo nossa(pasta + QStringLiteral("/intl/") + e.fileName());
    if (e.fileName().endsWith(QStringLiteral(".so"))) {
      if (nossa.isSymLink() || nossa.size() != e.size() || nossa.lastModified() < e.lastModified())
        return false;
    } else if (nossa.symLinkTarget() != e.canonicalFilePath()) {
      return false;
    }
  }
  return true;
}

bool montaIntl(const QString& pasta, const QString& sistema) {
  if (!QDir().mkpath(pasta + QStringLiteral("/intl"))) return false;
  bool ok = true;
  for (const QFileInfo& e : QDir(sistema + QStringLiteral("/intl")).entryInfoList(QDir::Files)) {
    const QString nossa = pasta + QStringLiteral("/intl/") + e.fileName();
    ok &= e.fileName().endsWith(QStringLiteral(".so")) ? QFile::copy(e.canonicalFilePath(), nossa)
                                                      : QFile::link(e.canonicalFilePath(), nossa);
  }
  return ok;
}

// Fills `pasta` as an engine folder: the system's files by links, `conf` as its configuration.
bool monta(const QString& pasta, const QString& sistema, const QByteArray& conf) {
  bool ok = true;
  for (const QString& e : QDir(sistema).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (e != u"firebird.conf" && e != u"intl")
      ok &= QFile::link(QFileInfo(sistema + u'/' + e).canonicalFilePath(), pasta + u'/' + e);
  QFile f(pasta + QStringLiteral("/firebird.conf"));
  ok &= f.open(QIODevice::WriteOnly) && f.write(conf) == conf.size() && f.flush();
  f.close();
  ok &= montaIntl(pasta, sistema);
  return ok;
}

// Whether `pasta` is the module's folder for `sistema`, complete and ours alone.
bool pronta(const QString& pasta, const QString& sistema, const QByteArray& conf) {
  const QFileInfo info(pasta);
  if (!info.isDir() || info.ownerId() != uint(getuid())) return false;
  if ((info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0) return false;
  QFile f(pasta + QStringLiteral("/firebird.conf"));
  if (!f.open(QIODevice::ReadOnly) || f.readAll() != conf) return false;
  if (!intlPronta(pasta, sistema)) return false;
  for (const QString& e : QDir(sistema).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (e != u"firebird.conf" && e != u"intl" &&
        QFileInfo(pasta + u'/' + e).symLinkTarget() != QFileInfo(sistema + u'/' + e).canonicalFilePath())
      return false;
  return true;
}

QString prepara() {
  if (qEnvironmentVariableIsSet("FIREBIRD")) return {};
  const QString sistema = raizDoSistema();
  if (sistema.isEmpty()) return {};
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty() || !QDir().mkpath(cache + QStringLiteral("/tcepb"))) return {};
  const QString pasta = cache + QStringLiteral("/tcepb/firebird");
  const QByteArray conf = configuracao(sistema);
  if (!pronta(pasta, sistema, conf)) {
    // Built beside it and put in place in one rename: another process starting at the same time
    // either finds it complete or builds its own.
    QTemporaryDir nova(cache + QStringLiteral("/tcepb/firebird.novaXXXXXX"));
    if (!nova.isValid()) return {};
    if (!monta(nova.path(), sistema, conf)) return {};
    // A folder left by an earlier system (another Firebird version) goes; one that another
    // process completed meanwhile stays and is used (a rename never replaces a folder).
    if (QFileInfo::exists(pasta) && !pronta(pasta, sistema, conf)) {
      QTemporaryDir velha(cache + QStringLiteral("/tcepb/firebird.velhaXXXXXX"));
      if (velha.isValid()) {
        QDir().rmdir(velha.path());
        QDir().rename(pasta, velha.path());
      }
    }
    if (QDir().rename(nova.path(), pasta)) nova.setAutoRemove(false);
    if (!pronta(pasta, sistema, conf)) return {};
  }
  qputenv("FIREBIRD", QFile::encodeName(pasta));
  return pasta;
}

#endif

}  // namespace

QString PastaFirebirdDoSistema() {
#ifdef _WIN32
  return {};
#else
  return raizDoSistema();
#endif
}

bool MontaPastaFirebird(const QString& pasta, const QByteArray& firebirdConf) {
#ifdef _WIN32
  Q_UNUSED(pasta);
  Q_UNUSED(firebirdConf);
  return false;
#else
  const QString sistema = raizDoSistema();
  return !sistema.isEmpty() && QDir().mkpath(pasta) && monta(pasta, sistema, firebirdConf);
#endif
}

QString PreparaAcessoCompartilhado() {
#ifdef _WIN32
  return {};
#else
  static QMutex mutex;
  static bool feito = false;
  static QString pasta;
  QMutexLocker lock(&mutex);
  if (!feito) {
    pasta = prepara();
    feito = true;
  }
  return pasta;
#endif
}

}  // namespace fb
