/*
 * Finds the Firebird isql tool on the PATH, writes the script to a temporary file and runs isql on
 * that file, turning a missing tool, a failed start or a non-zero exit into fb::Error carrying
 * isql's merged output.
 */
#include "platform/IsqlScript.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/Firebird.h"

namespace fb {

QString isqlProgram() {
  // "isql-fb" is tried first, so it wins when both names are on the PATH.
  for (const char* name : {"isql-fb", "isql"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

QString sqlLiteral(const QString& text) {
  QString out = text;
  // Example: O'Brien becomes 'O''Brien'.
  out.replace(u'\'', QStringLiteral("''"));
  return u'\'' + out + u'\'';
}

void runIsqlScript(const QString& script, const QString& user, const QString& password) {
  const QString program = isqlProgram();
  if (program.isEmpty())
    throw Error(QStringLiteral("A ferramenta isql do Firebird não foi encontrada."));

  QTemporaryFile file;
  file.setFileTemplate(QStringLiteral("%1/tcepb-script-XXXXXX.sql").arg(QDir::tempPath()));
  if (!file.open())
    throw Error(QStringLiteral("Não foi possível criar o arquivo temporário do script."));
  file.write(script.toUtf8());
  // Flushed so isql, which opens the file by name, reads the whole script; the QTemporaryFile
  // stays on disk until this function returns.
  file.flush();

  QProcess isql;
  isql.setProcessChannelMode(QProcess::MergedChannels);
  if (!user.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), user);
    env.insert(QStringLiteral("ISC_PASSWORD"), password);
    isql.setProcessEnvironment(env);
  }
  // -b makes isql stop at the first error and exit non-zero, which the exit check below relies on;
  // -ch UTF8 matches the toUtf8 encoding of the script.
  isql.start(program, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                       QStringLiteral("UTF8"), QStringLiteral("-i"), file.fileName()});
  if (!isql.waitForStarted())
    throw Error(QStringLiteral("Não foi possível executar %1.").arg(program));
  // No timeout: a script that never ends blocks the caller here.
  isql.waitForFinished(-1);
  const QString output = QString::fromUtf8(isql.readAll()).trimmed();
  if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
    throw Error(QStringLiteral("Falha ao executar o script SQL:\n%1").arg(output));
}

}  // namespace fb
