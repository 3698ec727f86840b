#pragma once
// The person using the module, shown in the main window's status bar.
//
// The suite hands the name over when it starts the module (tcepb --usuario NOME); started on its
// own, the module shows the operating system's login name.

#include <QString>

void DefineUsuarioAtual(const QString& nome);
QString UsuarioAtual();
