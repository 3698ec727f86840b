#pragma once
// "Pesquisa de Vínculos": the account links as a tree, one node per group with its links below,
// for another screen to pick one. Closed with the OK result, cdsLocVinculo stands on the chosen
// link (vingrupo(), vincodigo()).

#include <QDialog>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tdm;

class TFrmPesquisaVinculo : public QDialog {
  Q_OBJECT
 public:
  TFrmPesquisaVinculo(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);
  ~TFrmPesquisaVinculo() override;

  ClientDataSet cdsLocVinculo{QStringLiteral("cdsLocVinculo")};
  QTreeWidget* arvore = nullptr;
  QCheckBox* chkSoUsados = nullptr;  // "Só Vinculos com ficha ou conta"
  QPushButton* btnOk = nullptr;      // "Ok"
  QPushButton* btnCancela = nullptr;  // "Cancela"

  QString vingrupo() const;
  QString vincodigo() const;

  void Carrega();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Selecionou();
  void Clicou(QTreeWidgetItem* item);

  Tdm& m_dm;
  IMensagens& m_mensagens;
  bool m_carregando = false;
};
