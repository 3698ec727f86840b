#pragma once
// "Relacionamento das Tabelas": one page of the court codes of revenue lines, revenue deductions
// or extra-budgetary lines (RelacionamentoTabelas.h), chosen by the command that opens it and
// shown for the window's whole life.
//
// The grid's first columns are edited: the export mark "TCE" (check box), the court code
// "PLANO TCE [F2]" and, on the revenue pages, the withholding type "TIPO RETENÇÃO [F3]". F2 and F3
// open the lookup lists. Edits stay in the grid until "&Salvar" (or one of the page's automatic
// saves), which writes every row in one transaction; when the database refuses a row nothing is
// written, the edits stay pending and the error is shown. "&Voltar" (Esc) drops them.

#include <QDialog>

#include "mapping/RelacionamentoTabelas.h"
#include "platform/ClientDataSet.h"
#include "base/Mensagem.h"

class DataSetModel;
class ListaTribunal;
class PainelTitulo;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class Tdm;

class TFM9 : public QDialog {
  Q_OBJECT
 public:
  TFM9(Tdm& dm, IMensagens& mensagens, PaginaTabelas pagina, QWidget* parent = nullptr);
  ~TFM9() override;

  PaginaTabelas pagina() const { return m_pagina; }
  const TabelaPlanoTce& tabela() const { return m_tabela; }

  ClientDataSet cds;  // QRRECDIS, QRDEDUS or QRDESDIS, as the page
  PainelTitulo* painel = nullptr;  // the title panel, set by the opener
  QComboBox* cbEntidade = nullptr;  // " Selecione a Entidade "
  QPushButton* btnFiltrar = nullptr;  // "Filtrar"
  QTabWidget* paginas = nullptr;
  QTableView* grid = nullptr;
  DataSetModel* modelo = nullptr;
  QLabel* lblTce = nullptr;  // the court description of the current row
  QLabel* lblAviso = nullptr;  // budget revenue: codes corrected at opening
  QToolButton* btnMarcar = nullptr;     // "Marcar Todos" (not on the deduction page)
  QToolButton* btnDesmarcar = nullptr;  // "Desmarcar Todos"
  QToolButton* btnClassifica = nullptr;  // "Classificação Automática" (budget revenue)
  QAction* acMarcar = nullptr;     // "Marcar Todos os Itens" (context menu)
  QAction* acDesmarcar = nullptr;  // "Desmarcar Todos os Itens"
  QToolButton* BitSalvar = nullptr;  // "&Salvar"
  QToolButton* BitVoltar = nullptr;  // "&Voltar" (Esc)
  QToolButton* BitAjuda = nullptr;

  void Filtrar();
  bool Salvar();
  void Localiza();          // F2
  void LocalizaRetencao();  // F3 (revenue pages)
  void Classifica();        // "Classificação Automática"
  void Marca(bool marcar);  // "Marcar Todos" / "Desmarcar Todos"
  void MarcaESalva(bool marcar);  // the context menu
  void MostraDescricao();

 public slots:
  void reject() override;  // "&Voltar" and Esc

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Prepara();  // what showing the window does with the page's rows
  void CarregaTabela();
  void Abre(const ConsultaPagina& consulta);
  // The extra pages: when lines lack a court code, reopened and saved.
  void SalvaSemCodigo(const ConsultaPagina& consulta, const ConsultaPagina& contagem);
  // The code a lookup list closed on with OK, when there is one, into `campo` of the current row.
  void EscreveEscolha(const ListaTribunal& lista, const QString& campo);
  // Runs a step that reads or writes the page, explaining a failure.
  template <class Passo>
  void Executa(Passo passo);

  Tdm& m_dm;
  IMensagens& m_mensagens;
  const PaginaTabelas m_pagina;
  const DefinicaoPagina& m_definicao;
  TabelaPlanoTce m_tabela;
};
