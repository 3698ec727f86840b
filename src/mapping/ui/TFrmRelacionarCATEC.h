#pragma once
// "Relacionamento das Categorias Econômicas - SAGRES": every economic category that the year's
// commitments use, related to a court sub-element (TABCATEC.COD_TCE).
//
// The code is typed through its mask, picked from the court list (double click or F2) or set by
// "Classificação Automática"; all of that stays in the window until "&Salvar", which writes every
// row in one transaction. When the database refuses a row nothing is written, the edits stay in
// the grid and the error is shown. "Cancelar" (Esc) drops the edits.

#include <QDialog>

#include "mapping/RelacionamentoCategorias.h"
#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class DataSetModel;
class QAction;
class QTableView;
class QToolButton;
class Tdm;

class TFrmRelacionarCATEC : public QDialog {
  Q_OBJECT
 public:
  ~TFrmRelacionarCATEC() override;
  TFrmRelacionarCATEC(Tdm& dm, IMensagens& mensagens, QWidget* parent = nullptr);

  ClientDataSet cdsCATEC{QStringLiteral("cdsCATEC")};
  DataSetModel* modelo = nullptr;
  QTableView* DBGrid1 = nullptr;
  QToolButton* BitSalvar = nullptr;       // "&Salvar"
  QToolButton* BitCancelar = nullptr;     // "Cancelar" (Esc)
  QToolButton* BitAutomatico = nullptr;   // "Classificação Automática"
  QToolButton* BitAjuda = nullptr;
  QAction* acLimpa = nullptr;             // "Limpara Categoria TCE"

  const TabelaSubelementosTce& tabela() const { return m_tabela; }

  void AbreLista();       // double click and F2 on the grid
  void Classifica();      // "Classificação Automática"
  void Salvar();          // "&Salvar"
  void LimpaCategoria();  // "Limpara Categoria TCE"

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CarregaTabela();
  void AbreDados();
  // The code-change rule for the current row's new code.
  void CodigoMudou();

  Tdm& m_dm;
  IMensagens& m_mensagens;
  TabelaSubelementosTce m_tabela;
};
