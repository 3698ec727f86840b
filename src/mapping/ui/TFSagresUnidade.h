#pragma once
// "Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)": for every budget unit in use, its
// court code, legal type, the unit head's name and CPF and the kind of act that created it.
//
// The window is in browse mode after it is shown, saved or cancelled, and in edit mode after a
// double click on the grid. "&Salvar" applies every change in one transaction; when the database
// refuses a row nothing is kept, the window stays in edit mode with the changes and the error is
// shown.

#include <QDialog>

#include "platform/ClientDataSet.h"
#include "platform/Firebird.h"
#include "base/Mensagem.h"

class Tdm;

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTableView;
class DataSetModel;

class TFSagresUnidade : public QDialog {
  Q_OBJECT
 public:
  TFSagresUnidade(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  ClientDataSet QrUnidade{QStringLiteral("QrUnidade")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;  // keeps its state in both modes
  QLabel* lblCodlo = nullptr;
  QLabel* lblNome = nullptr;
  QLineEdit* edCodAudesp = nullptr;  // "Unid. Orçamentária:"
  QComboBox* cboTipo = nullptr;      // "Tipo:"
  QLineEdit* edNome = nullptr;       // "Nome do Secretário:"
  QLineEdit* edCpf = nullptr;        // "CPF:"
  QComboBox* cboAto = nullptr;       // "Instrumento Normativo:"
  // Image buttons: "&Salvar" and "&Cancelar" are the form's confirm and cancel buttons, enabled
  // only in edit mode; "&Voltar" is an ordinary one, enabled only in browse mode.
  QToolButton* BitOk = nullptr;        // "&Salvar"
  QToolButton* BitCancelar = nullptr;  // "&Cancelar"
  QToolButton* btncancelar = nullptr;  // "&Voltar" (Esc)

  bool emEdicao() const { return m_emEdicao; }

 public slots:
  void reject() override;  // Esc and "&Voltar": only while "&Voltar" is enabled

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ModoNavegacao();
  void ModoEdicao();
  void Editar();
  void Salvar();
  void Cancelar();
  void MostraLinha();
  void Escreve(const QString& campo, const QVariant& valor);
  fb::Connection& conexao();

  Tdm& m_dm;
  IMensagens& m_mensagens;
  bool m_emEdicao = false;
  bool m_mostrando = false;  // the controls are being filled from the row
};
