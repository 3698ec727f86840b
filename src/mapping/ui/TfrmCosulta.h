#pragma once
// "Cosulta ...": the small search window of the general adjustment screen. Its opener gives the
// list to show first, the base query (`filtro`) and the start of the search condition (`campo`),
// all fixed texts of the program; the typed text is bound, found anywhere in the column in any
// letter case, and taken literally.

#include <QDialog>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class Tdm;

class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class TfrmCosulta : public QDialog {
  Q_OBJECT
 public:
  TfrmCosulta(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  QString consulta;  // the list shown when the window opens
  QString filtro;    // the base query of a search
  QString campo;     // the condition up to LIKE, e.g. " where UPPER(A.PROGRAMA) LIKE "

  ClientDataSet cds{QStringLiteral("cds")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;
  QLineEdit* edPesquisa = nullptr;
  QPushButton* btnPesquisar = nullptr;  // "Pesquisar"
  QPushButton* btnOk = nullptr;         // "&OK"
  QPushButton* btnCancela = nullptr;    // "&Cancela"

  void Pesquisar();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MostraColunas();
  Tdm& m_dm;
  IMensagens& m_mensagens;
};
