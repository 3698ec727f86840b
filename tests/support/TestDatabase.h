#pragma once
// A throw-away Firebird database for one test: created with the embedded engine from schema
// scripts of db/ and a fixture script, deleted when the object goes away. No server needed.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/Firebird.h"

namespace testsupport {

class TestDatabase {
 public:
  // `schemaScripts` are file names inside db/ (e.g. "kepo.sql"), run in order; `fixture` is SQL
  // text run after them (statements end with ";"; COMMIT is added at the end).
  explicit TestDatabase(const QStringList& schemaScripts = {}, const QString& fixture = {},
                        const QString& fileName = QStringLiteral("TESTE.FDB"));
  ~TestDatabase();

  const QString& path() const { return m_path; }
  QString folder() const { return m_dir.path(); }
  fb::ConnectionParams params() const;  // embedded, dialect 3, WIN1252
  std::unique_ptr<fb::Connection> connect() const;

  // Runs more SQL on the database with isql (not through the layer under test).
  void runSql(const QString& sql) const;

 private:
  QTemporaryDir m_dir;
  QString m_path;
};

// Contents of a file of db/ or of tests/fixtures/, as UTF-8 text; fails the test when missing.
QString readDbScript(const QString& name);
QString readFixture(const QString& name);

}  // namespace testsupport
