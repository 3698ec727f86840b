#pragma once
// The commands of the main window: the groups of its command bar, their buttons, the popup menus
// of two of them, and what each command opens. One table, read by the main window to build its
// command bar and by the tests to check it.

#include <QString>
#include <QVector>

// How a command shows what it opens.
enum class AberturaComando {
  Nenhuma,          // a separator line of a popup menu
  Modal,            // created, shown with MostraModal over the darkened background, destroyed
  ModalSemFundo,    // created, shown modally without the background, destroyed
  FilhaMaximizada,  // a maximised child window of the main window, until another one replaces it
  ProgramaExterno,  // the duplicate-register tool "Trelvado.exe"
};

struct ComandoPrincipal {
  QString legenda;     // caption of the button or menu item; "-" for a separator
  QString dica;        // hint
  QString janela;      // class of the window the command opens; empty when it opens none
  AberturaComando abertura = AberturaComando::Nenhuma;
  QString titulo;      // title panel text of the classification grid TFM9
  QString pagina;      // the one page of TFM9 the command leaves visible
  bool visivel = true;

  bool separador() const { return abertura == AberturaComando::Nenhuma; }
};

// A button of the command bar: either a command of its own or a popup menu shown below it.
struct BotaoPrincipal {
  ComandoPrincipal comando;         // legenda and dica are the button's
  QVector<ComandoPrincipal> menu;   // when not empty, the button shows this menu
};

struct GrupoPrincipal {
  QString legenda;
  QVector<BotaoPrincipal> botoes;
};

// The five groups of the command bar, top to bottom.
const QVector<GrupoPrincipal>& GruposPrincipais();

// Window classes the main window treats specially.
inline const QString kJanelaAnexos = QStringLiteral("TfrmAnexosTCE");  // reveals the resolution label

// The main window's own buttons outside the command bar.
inline const QString kLegendaAjuda = QStringLiteral("Arquivo de Help");
inline const QString kDicaAjuda = QStringLiteral("Abrir Arquivo de Ajuda");
inline const QString kTopicoAjudaPrincipal = QStringLiteral("::/IDH_Topic190.htm");
inline const QString kLegendaSair = QStringLiteral("Sair");
inline const QString kResolucao = QStringLiteral("Resolução nº 1.605/2007");
