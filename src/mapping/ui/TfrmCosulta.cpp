/*
 * The search window builds its layout in code, loads the opener's `consulta` list when the program
 * shows it, and replaces that list with a search whenever Pesquisar is clicked or Enter is pressed
 * in the text box. A search is built from `filtro`, `campo` and the typed text, and it reloads the
 * same `cds`. OK, or a double-click on a row, accepts the dialog with that row current, and
 * Cancela rejects it. The grid model is created once, from the columns of the first load, and
 * later searches reuse it.
 */
#include "mapping/ui/TfrmCosulta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/AcertoExportacao.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"

TfrmCosulta::TfrmCosulta(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Cosulta ..."));
  resize(720, 460);
  auto* layout = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  edPesquisa = new QLineEdit(this);
  edPesquisa->setMaxLength(200);
  btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
  linha->addWidget(edPesquisa, 1);
  linha->addWidget(btnPesquisar);
  layout->addLayout(linha);
  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(grid, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
  botoes->addWidget(btnOk);
  botoes->addWidget(btnCancela);
  layout->addLayout(botoes);
  // Auto-default is turned off on every button so that Enter in the search field runs only
  // Pesquisar. Otherwise Enter would also press a focused or default button such as OK and close
  // the window.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(btnPesquisar, &QPushButton::clicked, this, &TfrmCosulta::Pesquisar);
  connect(edPesquisa, &QLineEdit::returnPressed, this, &TfrmCosulta::Pesquisar);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
  // A double-click goes through OK's click, so it accepts exactly as OK does, with the
  // double-clicked row current.
  connect(grid, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);
}

void TfrmCosulta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, for example when the window is restored. Only
  // the show the program asks for loads the list, so re-showing does not throw away a search.
  if (event->spontaneous()) return;
  AbreConsultaAcerto(m_dm.Conexao, cds, {consulta, {}});
  MostraColunas();
  edPesquisa->setFocus();
}

void TfrmCosulta::Pesquisar() {
  // The search replaces the rows of `cds`. MostraColunas then does nothing, because the model
  // already exists.
  AbreConsultaAcerto(m_dm.Conexao, cds,
                     ConsultaPesquisaAcerto(filtro, campo, edPesquisa->text()));
  MostraColunas();
}

// The grid shows every column of the list, titled by its name.
void TfrmCosulta::MostraColunas() {
  // Columns are fixed by the first list. A later search keeps this model and its column set.
  if (modelo) return;
  QVector<DataSetColumn> colunas;
  for (int i = 0; i < cds.fieldCount(); ++i) {
    const FieldDef& f = cds.field(i);
    // Widths in pixels: NOME gets 260, OBJETIVOS gets 180 and every other column gets 90.
    const int largura = f.name == u"NOME" ? 260 : f.name == u"OBJETIVOS" ? 180 : 90;
    colunas.append({f.name, f.name, largura, true});
  }
  modelo = new DataSetModel(&cds, colunas, this);
  modelo->setReadOnly(true);
  PreparaGrade(grid, modelo, kCoresEntidades);
}
