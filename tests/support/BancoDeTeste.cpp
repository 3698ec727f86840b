#include "support/BancoDeTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/Firebird.h"
#include "platform/IsqlScript.h"
#include "support/TestDatabase.h"

namespace testsupport {
namespace {

QString conecta(const QString& arquivo, const QString& usuario, const QString& senha) {
  return QStringLiteral("CONNECT %1 USER %2 PASSWORD %3;\n")
      .arg(fb::sqlLiteral(arquivo), fb::sqlLiteral(usuario), fb::sqlLiteral(senha));
}

// Templates are kept in the temporary folder between test programs (each test runs in a
// process of its own), named after a hash of the scripts' text and the owner: a changed
// script makes a new template.
QString modelo(const QStringList& scripts, const QString& usuario, const QString& senha) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(usuario.toUtf8());
  for (const QString& s : scripts) hash.addData(readDbScript(s).toUtf8());
  const QString pasta = QDir::temp().filePath(QStringLiteral("tcepb-modelos-de-teste"));
  QDir().mkpath(pasta);
  const QString arquivo =
      QDir(pasta).filePath(QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".FDB"));
  if (QFileInfo::exists(arquivo)) return arquivo;

  // Built under a name of its own, then renamed: a parallel test never sees half a template.
  QTemporaryDir obra(QDir(pasta).filePath(QStringLiteral("obra-XXXXXX")));
  const QString novo = QDir(obra.path()).filePath(QStringLiteral("MODELO.FDB"));
  fb::ConnectionParams p;
  p.database = novo;
  p.user = usuario;
  p.password = senha;
  fb::Connection c(p);
  c.createDatabase(8192, QStringLiteral("WIN1252"), false);
  c.close();
  if (!scripts.isEmpty()) {
    QString script = conecta(novo, usuario, senha);
    for (const QString& s : scripts) script += readDbScript(s) + QLatin1Char('\n');
    fb::runIsqlScript(script);
  }
  if (!QFile::rename(novo, arquivo) && !QFileInfo::exists(arquivo))
    throw std::runtime_error(("cannot keep the template database " + arquivo).toStdString());
  return arquivo;
}

}  // namespace

void CriaBancoDeTeste(const QString& arquivo, const QStringList& scripts, const QString& fixture,
                      const QString& usuario, const QString& senha) {
  const QString origem = modelo(scripts, usuario, senha);
  QFile::remove(arquivo);
  if (!QFile::copy(origem, arquivo))
    throw std::runtime_error(("cannot copy the template database to " + arquivo).toStdString());
  QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::WriteGroup);
  if (!fixture.isEmpty())
    fb::runIsqlScript(conecta(arquivo, usuario, senha) + fixture + QStringLiteral("\nCOMMIT;\n"));
}

}  // namespace testsupport
