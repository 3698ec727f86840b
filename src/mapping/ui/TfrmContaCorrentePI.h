#pragma once
// "Acerta Conta Corrente para Exportar para o  SAGRES": the date each bank account entered the
// system (DESCON.DT_INSERIR), which decides the month in which the court's account register
// sends it. The dates are changed in the grid, one by one or all listed at once, and saved
// together in one transaction.

#include <QDialog>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class Tdm;

class TfrmContaCorrentePI : public QDialog {
  Q_OBJECT
 public:
  TfrmContaCorrentePI(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  ClientDataSet cdsConta{QStringLiteral("cdsConta")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;
  QComboBox* cboEntidade = nullptr;      // " Selecione a Entidade "
  QPushButton* btnAplicar = nullptr;     // "Aplicar"
  QLineEdit* edData = nullptr;           // the reference date
  QPushButton* btnAlterarTodas = nullptr;  // "Alterar Todas"
  QPushButton* btnSalvar = nullptr;      // "&Salvar"
  QPushButton* btnVoltar = nullptr;      // "&Voltar" (Esc)
  QPushButton* btnAjuda = nullptr;

  void Aplicar();
  void AlterarTodas();
  void Salvar();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Tdm& m_dm;
  IMensagens& m_mensagens;
};
