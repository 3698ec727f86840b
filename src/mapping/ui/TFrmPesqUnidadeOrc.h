#pragma once
// "Pesquisa Entidade Contábil": finds an accounting entity by its number, by the beginning of its
// name or by words its name contains, for the expense-officer screen.
//
//   auto escolhida = TFrmPesqUnidadeOrc::Pesquisa(mensagens, this);
//   if (escolhida) { UNIDADE = escolhida->CODLO; DESCRICAO = escolhida->NOME; }

#include <QDialog>
#include <optional>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class Tdm;

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

// The entity chosen in the search: its number (TABEMPRESA.EMPRESA, shown as "ENTIDADE") and name.
struct EntidadePesquisada {
  int CODLO = 0;
  QString NOME;
};

class TFrmPesqUnidadeOrc : public QDialog {
  Q_OBJECT
 public:
  TFrmPesqUnidadeOrc(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  // Shows the search modally over the darkened background (MostraModal); the chosen entity when
  // it was closed with "&OK" on a row.
  static std::optional<EntidadePesquisada> Pesquisa(Tdm& dm, IMensagens& mensagens, QWidget* dono);
  // After the window closed: the entity Query1 stands on when it was closed with "&OK".
  std::optional<EntidadePesquisada> Escolhida() const;

  ClientDataSet Query1{QStringLiteral("Query1")};
  DataSetModel* modelo = nullptr;
  QButtonGroup* rgOpcoes = nullptr;  // 0 "&1- Código", 1 "&2- Começa com", 2 "&3- Contém"
  QLineEdit* edPesquisa = nullptr;
  QPushButton* btnPesquisar = nullptr;
  QTableView* grid = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnVoltar = nullptr;
  QPushButton* btnPrimeiro = nullptr;
  QPushButton* btnAnterior = nullptr;
  QPushButton* btnProximo = nullptr;
  QPushButton* btnUltimo = nullptr;
  QLabel* lblRegistro = nullptr;  // first panel of the status bar

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Pesquisar();
  void MostraRegistro();
  void Ordena(int coluna);
  void Navega(void (ClientDataSet::*passo)());

  Tdm& m_dm;
  IMensagens& m_mensagens;
};
