#pragma once
// Window helpers every screen uses: the modal display over a darkened background, the program
// starter, the help call, the browse and edit states of a maintenance form, title-click sorting,
// and the plain message box.

#include <QDialog>
#include <QString>
#include <QStringList>

#include "base/Mensagem.h"
#include "base/OrdenaGrid.h"  // OrdenaGrid(dataset, column)

// Shows `janela` modally over a background window that darkens the desktop and returns the
// window's result (QDialog::result(), or the value it passed to done()). Returns 0 without showing
// anything when five backgrounds are already open (modal windows nested five deep). The caller
// creates the window before and destroys it after the call.
int MostraModal(QDialog* janela);

// How many backgrounds of MostraModal are open now (0 to 5).
int FundosAbertos();

// Starts a program as a new process and does not wait for it (on Windows with a console window of
// its own). The program and its arguments go to the system as they are, never through a shell.
// Returns whether the process started.
bool ExecutaPrograma(const QString& programa, const QStringList& argumentos = {});

// Opens a file with the program the desktop associates with it. Returns whether it was handed over.
bool AbreNoSistema(const QString& arquivo);

// Opens a topic ("::/IDH_Topic190.htm") of the suite's help file "KEPO9.chm" in the program folder.
// A missing file is reported in a message box. On Windows the help viewer opens the topic; on other
// systems the file is handed to the desktop's opener, which shows the help file from its start.
void AbreAjuda(const QString& topico, IMensagens& mensagens);

// A main window whose commands are enabled while a child form browses and disabled while it edits.
// The main window implements it; the helpers below know it only through this.
class IJanelaComComandos {
 public:
  virtual ~IJanelaComComandos() = default;
  virtual void HabilitaComandos(bool habilitados) = 0;
};

// Browse state (BloqueiaCampos) and edit state (LiberaCampos) of a maintenance form.
//
// Data-entry controls (line edits, spin and date edits, text edits, check boxes, combo boxes) are
// disabled and grey in browse state, enabled with the edit colour in edit state; date edits and
// editable combo boxes are also made read-only / editable. A control whose tag is kTagMantemEstado
// keeps its state. The confirm and cancel buttons are recognised by kind and name: push buttons
// named "btnOK" or "btnCancelar" (without regard to case), tool buttons named "bitOK",
// "bitCancelar" or "btnPasta2" (without regard to case); they are disabled in browse state and
// enabled in edit state, every other button the other way round. When the form is a child window
// of a window with commands (IJanelaComComandos: the main window), its commands are enabled in
// browse state and disabled in edit state.
void BloqueiaCampos(QWidget* form);
void LiberaCampos(QWidget* form);

inline constexpr int kTagMantemEstado = 99;
// The tag of a control (0 when none was given).
void DefineTag(QWidget* controle, int tag);
int Tag(const QWidget* controle);

// A plain message: the text with the application's title as caption, no icon.
void MostraMensagem(IMensagens& mensagens, const QString& texto);
inline const QString kTituloAplicacao = QStringLiteral("TCE-PB");
