#pragma once
// What the lookup lists of court tables share: caption "LISTA", a title panel and a status line
// that the opener sets, a code box "Código:" and a description box "Descrição:" with the button
// "Pesquisa", a read-only grid over the loaded table, "&OK" (Enter or a double click in the grid;
// closes with the OK result), "&Voltar" (Esc) and a help button. Down arrow in a box moves to the
// grid; a click on a column title sorts by it.

#include <QDialog>
#include <QVector>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"
#include "ui/DataSetModel.h"

class PainelTitulo;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class ListaTribunal : public QDialog {
  Q_OBJECT
 public:
  ClientDataSet cdsDados{QStringLiteral("cdsDados")};
  DataSetModel* modelo = nullptr;
  PainelTitulo* painel = nullptr;
  QLabel* lblStatus = nullptr;
  QLineEdit* edCodigo = nullptr;     // "Código:"
  QLineEdit* edDescricao = nullptr;  // "Descrição:"
  QPushButton* btnPesquisa = nullptr;
  QTableView* grid = nullptr;
  QToolButton* BitOk = nullptr;      // "&OK"
  QToolButton* BitVoltar = nullptr;  // "&Voltar" (Esc)
  QToolButton* BitAjuda = nullptr;

  // The search of the boxes over the loaded table.
  virtual void Pesquisa() = 0;
  // Whether the list closed with OK stands on a row.
  bool temEscolha() const { return cdsDados.isActive() && cdsDados.currentRow() >= 0; }

 protected:
  ListaTribunal(IMensagens& mensagens, const QVector<DataSetColumn>& colunas, QWidget* parent);
  // The grid of most lists: " Código" (CODIGO) and " Descrição" (DESCRICAO).
  static QVector<DataSetColumn> ColunasCodigoDescricao();
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  // For a list with nothing to search: hides the boxes, their labels and "Pesquisa".
  void EscondePesquisa();

  IMensagens& m_mensagens;

 private:
  void Ordena(int coluna);

  QList<QWidget*> m_linhaPesquisa;  // the boxes' row
};
