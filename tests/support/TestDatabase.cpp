/*
 * Loads db/ scripts and test fixtures from folders fixed at build time. Each `TestDatabase` is a
 * database file in a temporary folder of its own, created through `CriaBancoDeTeste` with fixed
 * credentials. The same credentials are used by `params`, `connect` and `runSql`, so the database
 * must exist before any of them is called.
 */
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "platform/IsqlScript.h"
#include "support/BancoDeTeste.h"

namespace testsupport {
namespace {

QString readText(const QString& path) {
  QFile f(path);
  // An unreadable file throws instead of returning empty text, so a missing script or fixture
  // fails loudly.
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(("cannot read " + path).toStdString());
  // File contents are decoded as UTF-8.
  return QString::fromUtf8(f.readAll());
}

const char* kUser = "SYSDBA";
const char* kPassword = "masterkey";

QString connectLine(const QString& path) {
  return QStringLiteral("CONNECT %1 USER '%2' PASSWORD '%3';\n")
      .arg(fb::sqlLiteral(path), QLatin1String(kUser), QLatin1String(kPassword));
}

}  // namespace

// The build-time folder macro and "/" join as string literals; readDbScript("kepo.sql") reads
// kepo.sql from that folder.
QString readDbScript(const QString& name) { return readText(QStringLiteral(TCEPB_DB_DIR "/") + name); }

QString readFixture(const QString& name) {
  return readText(QStringLiteral(TCEPB_TESTS_DIR "/fixtures/") + name);
}

TestDatabase::TestDatabase(const QStringList& schemaScripts, const QString& fixture,
                           const QString& fileName) {
  if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
  // The file lives inside the temporary folder and is removed with it when the object goes.
  m_path = QDir(m_dir.path()).filePath(fileName);
  CriaBancoDeTeste(m_path, schemaScripts, fixture, QString::fromLatin1(kUser),
                   QString::fromLatin1(kPassword));
}

TestDatabase::~TestDatabase() = default;

fb::ConnectionParams TestDatabase::params() const {
  fb::ConnectionParams p;
  p.database = m_path;
  p.user = QString::fromLatin1(kUser);
  p.password = QString::fromLatin1(kPassword);
  // WIN1252 matches the character set the template databases are created with.
  p.charset = QStringLiteral("WIN1252");
  return p;
}

std::unique_ptr<fb::Connection> TestDatabase::connect() const {
  auto c = std::make_unique<fb::Connection>(params());
  // Returned already open; the caller owns the connection.
  c->open();
  return c;
}

void TestDatabase::runSql(const QString& sql) const {
  // Each call runs in its own isql session, with a CONNECT line before the SQL and a COMMIT after
  // it.
  fb::runIsqlScript(connectLine(m_path) + sql + QStringLiteral("\nCOMMIT;\n"));
}

}  // namespace testsupport
