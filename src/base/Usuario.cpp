/*
 * Keeps a process-wide name set by DefineUsuarioAtual, and while it is empty answers with the
 * system login.
 */
#include "base/Usuario.h"

#include <QDir>

namespace {

QString g_usuario;

QString loginDoSistema() {
#ifdef Q_OS_WIN
  QString nome = qEnvironmentVariable("USERNAME");
#else
  QString nome = qEnvironmentVariable("USER");
  if (nome.trimmed().isEmpty()) nome = qEnvironmentVariable("LOGNAME");
#endif
  // Login order: USERNAME on Windows, else USER then LOGNAME, and as the last resort the home
  // folder's name.
  if (nome.trimmed().isEmpty()) nome = QDir::home().dirName();
  return nome.trimmed();
}

}  // namespace

// A name of only blanks is stored empty, so the login is shown instead.
void DefineUsuarioAtual(const QString& nome) { g_usuario = nome.trimmed(); }

QString UsuarioAtual() { return g_usuario.isEmpty() ? loginDoSistema() : g_usuario; }
