#pragma once
// The module's main window: the frame with the command bar on the left, the top band with the
// logo and "Sair", the work area where the export and annex windows open as maximised child
// windows, and the status bar (entity, version, user).

#include <QHash>
#include <QList>
#include <QMainWindow>

#include "shell/ComandosPrincipal.h"
#include "base/Mensagem.h"
#include "ui/Janelas.h"

class AreaTrabalho;
class BarraGrupos;
class QAction;
class QLabel;
class QMdiArea;
class QPushButton;
class QToolButton;
class Tdm;

class TFrmPrincipalPB2018 : public QMainWindow, public IJanelaComComandos {
  Q_OBJECT

 public:
  TFrmPrincipalPB2018(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  // Runs a command of the command table: opens its window or starts its program.
  void Executa(const ComandoPrincipal& comando);

  // Enables (browse state of a child window) or disables (edit state) every command of the
  // command bar and its menus. A command whose window is not part of the module stays disabled.
  void HabilitaComandos(bool habilitados) override;

  // Opens `janela` as the maximised child window of the frame, closing the visible child first
  // (the export and annex windows live so until another one replaces them).
  void AbreFilha(QWidget* janela);

  // Whether the window a command opens is part of the module (and so the command is usable).
  static bool ComandoDisponivel(const ComandoPrincipal& comando);

  BarraGrupos* barraComandos() const { return m_barra; }
  QPushButton* btnAjuda() const { return m_btnAjuda; }
  QPushButton* btnSair() const { return m_btnSair; }
  QToolButton* imgLogo() const { return m_logo; }
  QLabel* lblResolucao() const { return m_lblResolucao; }
  QLabel* painelStatus(int indice) const { return m_paineis.value(indice); }
  QMdiArea* areaTrabalho() const;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the module closes its child windows first. A child that cannot close yet (the export
  // window while its run finishes the current file) closes when it can, and the module with it.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MontaTopo(QWidget* topo);
  void MontaComandos(QWidget* painel);
  void MontaStatus();
  void DefineTitulo();
  void AcertaCadastrosDuplicados();
  void Sair();

  Tdm& m_dm;
  IMensagens& m_mensagens;
  BarraGrupos* m_barra = nullptr;
  AreaTrabalho* m_area = nullptr;
  QPushButton* m_btnAjuda = nullptr;
  QPushButton* m_btnSair = nullptr;
  QToolButton* m_logo = nullptr;
  QLabel* m_lblResolucao = nullptr;
  QList<QLabel*> m_paineis;
  bool m_fecharDepoisDasFilhas = false;
  // The buttons and menu items of the command bar, each with the command it runs (none for a
  // button that shows a popup menu).
  QHash<QObject*, const ComandoPrincipal*> m_comandos;
};
