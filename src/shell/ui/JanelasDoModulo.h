#pragma once
// The windows the main window's commands open, by class name.
//
// A command whose window class is not registered here is shown disabled. A window joins the
// module with one line in JanelasDoModulo.cpp:
//
//   {QStringLiteral("TFrmTipoFolha"), Cria<TFrmTipoFolha>},
//
// Cria<T> builds T(mensagens, dono). A window that needs more (the data module, or, for the
// classification grid TFM9, the command's title and page) registers a small lambda instead.
// Windows opened modally are QDialogs; the two child windows of the main window are any QWidget.

#include <QWidget>
#include <functional>

#include "shell/ComandosPrincipal.h"
#include "base/Mensagem.h"

class Tdm;

struct ContextoJanela {
  Tdm& dm;                           // the data module of the run
  QWidget* dono;                     // the main window
  IMensagens& mensagens;             // the application's message boxes
  const ComandoPrincipal& comando;   // the command that opens the window
};

using FabricaJanela = std::function<QWidget*(const ContextoJanela&)>;

// The factory of a window class; empty when that window is not part of the module.
FabricaJanela FabricaDaJanela(const QString& classe);
