#pragma once
// The folder picker: a folder tree of this computer and a status line with the chosen folder.
// After the window closes, DiretorioSelecionado holds the chosen folder (ending with a
// separator), or is empty when the person left with "Sair".

#include <QDialog>
#include <memory>

#include "base/Mensagem.h"

class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

class TfrmOpenDiretorio : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOpenDiretorio(IMensagens& mensagens, QWidget* parent = nullptr);
  ~TfrmOpenDiretorio() override;

  QString DiretorioSelecionado;

  // Selects `pasta` in the tree (opening its parents), as if the person had clicked it.
  void SelecionaPasta(const QString& pasta);
  // The folder the status line shows ("" when nothing is selected).
  QString CaminhoMostrado() const { return m_caminho; }

  QTreeView* tvPastas() const { return m_arvore; }
  QPushButton* btnSelecionar() const { return m_btnSelecionar; }
  QPushButton* btnSair() const { return m_btnSair; }
  QPushButton* btnNovaPasta() const { return m_btnNovaPasta; }
  QPushButton* btnDeletarPasta() const { return m_btnDeletarPasta; }

 private:
  void MostraPasta(const QModelIndex& indice);  // opens its parents and scrolls to it
  void SelecaoMudou();
  void Selecionar();
  void Sair();
  void NovaPasta();
  void DeletarPasta();
  void Mensagem(const QString& texto);

  class IconesPasta;
  IMensagens& m_mensagens;
  std::unique_ptr<IconesPasta> m_icones;
  QFileSystemModel* m_modelo;
  QTreeView* m_arvore;
  QLabel* m_status;
  QPushButton* m_btnSelecionar;
  QPushButton* m_btnSair;
  QPushButton* m_btnNovaPasta;
  QPushButton* m_btnDeletarPasta;
  QString m_caminho;
};
