#pragma once
// "Relacionamento das Entidades Contábeis (KEPO - SAGRES)": the court managing-unit code of each
// accounting entity, typed straight into the grid. Each edited row is saved as soon as it is
// posted (leaving the row, Enter) and again on "&OK"; the entity's lock dates are lifted for the
// save and always restored.

#include <QDialog>
#include <QVector>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/Mensagem.h"

class Tdm;

class QPushButton;
class QTableView;
class DataSetModel;

class TFSagreEntidade : public QDialog {
  Q_OBJECT
 public:
  // Closes the main connection (the next statement opens it again).
  TFSagreEntidade(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  ClientDataSet cdsEntidade{QStringLiteral("cdsEntidade")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;
  QPushButton* btnOk = nullptr;      // "&OK": saves
  QPushButton* btnVoltar = nullptr;  // "&Voltar" (Esc): closes
  QPushButton* btnAjuda = nullptr;   // the help topic of this screen

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void EstadoMudou();
  void Grava(int empresa);
  void BtnOkClick();
  fb::Connection& conexao();

  Tdm& m_dm;
  IMensagens& m_mensagens;
  bool m_editando = false;
  bool m_gravando = false;
  QVector<QVariant> m_valoresAntes;  // the edited row as it was when the edit began
};
