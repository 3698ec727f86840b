/*
 * Builds the accounting-entity search dialog. A radio group picks how the text in edPesquisa is
 * matched, and Pesquisar turns that option and text into a query and runs it into Query1. The
 * grid, the navigation buttons and the record counter all follow Query1 through its row signals.
 * Pesquisa creates the dialog on the stack, runs it modally and reads the pick with Escolhida
 * before the dialog, and Query1 with it, is destroyed. Enter on the grid and a double click both
 * accept, and a header click sorts.
 */
#include "mapping/ui/TFrmPesqUnidadeOrc.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "mapping/PesquisaEntidades.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "ui/Janelas.h"

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Pesquisa Entidade Contábil"));
  resize(620, 460);
  auto* layout = new QVBoxLayout(this);

  auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
  auto* linhaOpcoes = new QHBoxLayout(opcoes);
  // The ids 0 to 2 are the button positions, and Pesquisar casts them straight to OpcaoPesquisa,
  // so reordering legendas changes which option each id selects.
  rgOpcoes = new QButtonGroup(this);
  const QStringList legendas{QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                             QStringLiteral("&3- Contém")};
  for (int i = 0; i < legendas.size(); ++i) {
    auto* r = new QRadioButton(legendas[i], opcoes);
    rgOpcoes->addButton(r, i);
    linhaOpcoes->addWidget(r);
  }
  // "Começa com" (id 1) is the option checked at start.
  rgOpcoes->button(1)->setChecked(true);
  layout->addWidget(opcoes);

  auto* linhaPesquisa = new QHBoxLayout;
  edPesquisa = new QLineEdit(this);
  btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
  linhaPesquisa->addWidget(edPesquisa, 1);
  linhaPesquisa->addWidget(btnPesquisar);
  layout->addLayout(linhaPesquisa);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Escolhida reads the same two fields, CODLO and NOME, from the current row.
  modelo = new DataSetModel(&Query1,
                            {{QStringLiteral("CODLO"), QStringLiteral("ENTIDADE"), 80, true},
                             {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO DA ENTIDADE"), 440, true}},
                            this);
  PreparaGrade(grid, modelo, kCoresEntidades);
  // Lets eventFilter turn Enter on the grid into an OK click.
  grid->installEventFilter(this);
  layout->addWidget(grid, 1);

  auto* botoes = new QHBoxLayout;
  btnPrimeiro = new QPushButton(QStringLiteral("|<"), this);
  btnAnterior = new QPushButton(QStringLiteral("<"), this);
  btnProximo = new QPushButton(QStringLiteral(">"), this);
  btnUltimo = new QPushButton(QStringLiteral(">|"), this);
  btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
  btnAnterior->setToolTip(QStringLiteral("Anterior"));
  btnProximo->setToolTip(QStringLiteral("Próximo"));
  btnUltimo->setToolTip(QStringLiteral("Último"));
  btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) botoes->addWidget(b);
  botoes->addStretch();
  botoes->addWidget(btnOk);
  botoes->addWidget(btnVoltar);
  // Enter belongs to the search box and the grid, never to a default button.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  layout->addLayout(botoes);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  lblRegistro = new QLabel(this);
  status->addWidget(lblRegistro);
  layout->addWidget(status);

  // Any option click clears any input mask on the search box and returns focus to it, so the next
  // text is typed for the new option.
  connect(rgOpcoes, &QButtonGroup::idClicked, this, [this] {
    edPesquisa->setInputMask(QString());
    edPesquisa->setFocus();
  });
  connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesqUnidadeOrc::Pesquisar);
  connect(edPesquisa, &QLineEdit::returnPressed, this, &TFrmPesqUnidadeOrc::Pesquisar);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
  // Going through btnOk makes a double click end exactly like OK: the dialog is accepted.
  connect(grid, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPesqUnidadeOrc::Ordena);
  connect(btnPrimeiro, &QPushButton::clicked, this, [this] { Navega(&ClientDataSet::first); });
  connect(btnUltimo, &QPushButton::clicked, this, [this] { Navega(&ClientDataSet::last); });
  connect(btnAnterior, &QPushButton::clicked, this, [this] {
    if (Query1.isActive()) Query1.prior();
  });
  connect(btnProximo, &QPushButton::clicked, this, [this] {
    if (Query1.isActive()) Query1.next();
  });
  // Both signals refresh the counter, so it follows moves within the list as well as reloads.
  connect(&Query1, &ClientDataSet::currentRowChanged, this, &TFrmPesqUnidadeOrc::MostraRegistro);
  connect(&Query1, &ClientDataSet::rowsChanged, this, &TFrmPesqUnidadeOrc::MostraRegistro);
  // Shows the counter before any search; while Query1 is closed it reads "Registro 0 de 0".
  MostraRegistro();
}

std::optional<EntidadePesquisada> TFrmPesqUnidadeOrc::Pesquisa(Tdm& dm, IMensagens& mensagens,
                                                               QWidget* dono) {
  // The dialog lives on the stack, so the entity is read through Escolhida before it goes out of
  // scope.
  TFrmPesqUnidadeOrc janela(dm, mensagens, dono);
  MostraModal(&janela);
  return janela.Escolhida();
}

std::optional<EntidadePesquisada> TFrmPesqUnidadeOrc::Escolhida() const {
  // Returns nothing when the dialog was left with Voltar or Esc, when no search was run, or when
  // there is no current row, for example OK on an empty result.
  if (result() != QDialog::Accepted || !Query1.isActive() || Query1.currentRow() < 0)
    return std::nullopt;
  return EntidadePesquisada{Query1.value(QStringLiteral("CODLO")).toInt(),
                            Query1.value(QStringLiteral("NOME")).toString()};
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus is set after the base show so that typing goes straight into the search text.
  edPesquisa->setFocus();
}

bool TFrmPesqUnidadeOrc::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grid && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Return and keypad Enter both accept, and returning true keeps the grid from also handling
    // the key.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      btnOk->click();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void TFrmPesqUnidadeOrc::Pesquisar() {
  const auto opcao = static_cast<OpcaoPesquisa>(rgOpcoes->checkedId());
  const auto consulta = ConsultaPesquisaEntidades(opcao, edPesquisa->text());
  // No query could be built from this option and text. The list is closed and the counter reset,
  // so Escolhida cannot return a stale row, and the kCodigoNaoNumerico message is shown.
  if (!consulta) {
    Query1.close();
    MostraRegistro();
    m_mensagens.Mostra(kCodigoNaoNumerico, QStringLiteral("Atenção"), IconeMensagem::Informacao);
    edPesquisa->setFocus();
    return;
  }
  PesquisaEntidades(m_dm.Conexao, Query1, *consulta);
  // Focus moves to the results, so Enter then accepts the current row.
  grid->setFocus();
}

void TFrmPesqUnidadeOrc::MostraRegistro() {
  const bool aberta = Query1.isActive();
  // Gives, for example, " Registro 3 de 12", and 0 for both numbers while Query1 is closed.
  lblRegistro->setText(QStringLiteral(" Registro ") +
                       QString::number(aberta ? Query1.recordNumber() : 0) +
                       QStringLiteral(" de ") + QString::number(aberta ? Query1.recordCount() : 0));
}

// Guards first and last the same way the prior and next lambdas do, so the buttons do nothing
// before a search.
void TFrmPesqUnidadeOrc::Navega(void (ClientDataSet::*passo)()) {
  if (Query1.isActive()) (Query1.*passo)();
}

// A title click sorts by that column (see OrdenaGrid), not for text blobs or computed columns and
// only when the list is not empty.
void TFrmPesqUnidadeOrc::Ordena(int coluna) {
  if (!Query1.isActive() || Query1.isEmpty()) return;
  // The view column is turned into its dataset field by name through the model, so the click sorts
  // the field shown under that title.
  const QString campo = modelo->column(coluna).field;
  const int indice = Query1.fieldIndex(campo);
  // Fields the dataset does not have, computed fields and memo fields leave the order unchanged.
  if (indice < 0 || Query1.isComputed(indice) || Query1.field(indice).type == FieldType::Memo)
    return;
  OrdenaGrid(&Query1, campo);
}
