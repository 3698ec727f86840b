#pragma once
// What the two small register screens (expense officers, payroll groupings) share: a read-only
// list of the table, the detail fields bound to the one record being edited (a dataset of the
// data module), the commands "&Inserir", "&Alterar", "&Excluir", "&Ok", "&Cancelar" and
// "&Voltar", and the browse and edit modes (BloqueiaCampos / LiberaCampos by component name).
//
// A double click on a list row loads that record. "&Ok" saves it in one transaction; when the
// database refuses, nothing is written, the error is explained and the window stays in edit mode
// with the record as typed.

#include <QDialog>
#include <QVector>

#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"
#include "ui/DataSetModel.h"

class QHBoxLayout;
class QLineEdit;
class QTableView;
class QToolButton;
class QVBoxLayout;
class Tdm;

class CadastroRegistro : public QDialog {
  Q_OBJECT
 public:
  ClientDataSet cdsLista{QStringLiteral("cdsLista")};
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;  // keeps its state in both modes
  QToolButton* BitInsirir = nullptr;   // "&Inserir"
  QToolButton* BitAlterar = nullptr;   // "&Alterar"
  QToolButton* BitExcluir = nullptr;   // "&Excluir"
  QToolButton* BitOk = nullptr;        // "&Ok"
  QToolButton* BitCancelar = nullptr;  // "&Cancelar"
  QToolButton* BitSair = nullptr;      // "&Voltar" (Esc)

  bool emEdicao() const { return m_emEdicao; }
  // The record being edited: loaded and open with a row.
  bool registroCarregado() const;

 public slots:
  void reject() override;  // Esc and "&Voltar": only while "&Voltar" is enabled

 protected:
  CadastroRegistro(Tdm& dm, IMensagens& mensagens, ClientDataSet& registro, QWidget* parent);

  // Built by the screen, in this order: the title panel, the detail area, then Monta().
  QVBoxLayout* layoutPrincipal() const { return m_layout; }
  void Monta(const QVector<DataSetColumn>& colunas);
  // Binds a detail field to a field of the record; a date field takes "dd/mm/yyyy".
  void Liga(QLineEdit* ed, const QString& campo, bool data = false);
  // A button of the screen's own, placed before "&Ok".
  QToolButton* NovoBotao(const QString& nome, const QString& texto);

  virtual void AbreLista() = 0;
  // Loads the record of a list row (close, parameters from the row, open) or, with -1, opens the
  // record dataset without a row.
  virtual void AbreRegistro(int linhaLista) = 0;
  virtual QLineEdit* campoCodigo() const = 0;
  // The screen's checks before saving; false stops the save in edit mode.
  virtual bool PodeGravar() { return true; }
  virtual bool Grava() = 0;  // the data module's save of the record dataset
  // What the screen shows of the record beyond the bound fields.
  virtual void MostraExtras() {}
  virtual void ModoNavegacao();
  virtual void ModoEdicao();

  void Inserir();
  void Alterar();
  void Excluir();
  void Ok();
  void Cancelar();
  void MostraRegistro();
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* event) override;

  Tdm& m_dm;
  IMensagens& m_mensagens;
  ClientDataSet& m_registro;

 private:
  struct Ligacao {
    QLineEdit* ed;
    QString campo;
    bool data;
  };
  void Escreve(const Ligacao& l, const QString& texto);
  bool DatasValidas();
  void Ordena(int coluna);
  void Carrega(const QModelIndex& indice);

  QVBoxLayout* m_layout = nullptr;
  QHBoxLayout* m_botoes = nullptr;
  QVector<Ligacao> m_ligacoes;
  bool m_emEdicao = false;
  bool m_mostrando = false;
};
