#pragma once
// What the two twin mapping screens (sources of funds, programme goals) share: a grid over the
// local table whose first column is the mapped court code, a dark bottom panel "TCE-PB: " with
// the court description of the current row, F2 for the lookup list, "&Salvar" and "&Voltar" (Esc).
//
// Edits stay in the grid until "&Salvar", which applies them in one transaction; when the database
// refuses a row nothing is written, the edits stay pending and the error is shown. "&Voltar"
// drops them.

#include <QDialog>
#include <QVector>

#include "mapping/RelacionamentoCodigos.h"
#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"
#include "ui/DataSetModel.h"

class QLabel;
class QTableView;
class QToolButton;
class Tdm;

// "&Salvar" of the mapping screens: every pending change of `cds` written to `destino` in one
// transaction; on success "Informações Salvas Com Sucesso!", otherwise nothing is written, the
// edits stay pending and the database's error is explained. Returns whether it was saved.
bool SalvaAlteracoes(Tdm& dm, IMensagens& mensagens, ClientDataSet& cds, const UpdateTarget& destino);

class TelaRelacionamento : public QDialog {
  Q_OBJECT
 public:
  ~TelaRelacionamento() override;
  ClientDataSet cds;
  DataSetModel* modelo = nullptr;
  QTableView* grid = nullptr;
  QLabel* lblTce = nullptr;  // the court description of the current row
  QToolButton* BitSalvar = nullptr;  // "&Salvar"
  QToolButton* BitVoltar = nullptr;  // "&Voltar" (Esc)
  QToolButton* BitAjuda = nullptr;

  const TabelaCodigosTce& tabela() const { return m_tabela; }

  void Localiza();  // F2
  void Salvar();
  void MostraDescricao();

 public slots:
  void reject() override;  // "&Voltar" and Esc

 protected:
  TelaRelacionamento(Tdm& dm, IMensagens& mensagens, const DefinicaoRelacionamento& definicao,
                     const QString& nomeDados, const QString& caption, const QString& titulo,
                     const QVector<DataSetColumn>& colunas, QWidget* parent);
  virtual void AbreDados() = 0;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  Tdm& m_dm;
  IMensagens& m_mensagens;
  const DefinicaoRelacionamento& m_definicao;

 private:
  void CarregaTabela();
  TabelaCodigosTce m_tabela;
};
