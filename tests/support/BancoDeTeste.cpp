#include "support/BancoDeTeste.h"

#include <QDir>
#include <QFile>
#include <QHash>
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

QString modelo(const QStringList& scripts, const QString& usuario, const QString& senha) {
  static QTemporaryDir pasta;
  static QHash<QString, QString> modelos;
  const QString chave = usuario + u'|' + scripts.join(u'|');
  auto it = modelos.constFind(chave);
  if (it != modelos.cend()) return *it;

  const QString arquivo =
      QDir(pasta.path()).filePath(QStringLiteral("MODELO%1.FDB").arg(modelos.size()));
  fb::ConnectionParams p;
  p.database = arquivo;
  p.user = usuario;
  p.password = senha;
  fb::Connection c(p);
  c.createDatabase(8192, QStringLiteral("WIN1252"), false);
  c.close();
  if (!scripts.isEmpty()) {
    QString script = conecta(arquivo, usuario, senha);
    for (const QString& s : scripts) script += readDbScript(s) + QLatin1Char('\n');
    fb::runIsqlScript(script);
  }
  modelos.insert(chave, arquivo);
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
