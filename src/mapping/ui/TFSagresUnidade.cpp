/*
 * Lists the budget units in use in a read-only grid, with detail controls above it that show the
 * current row and, only in edit mode, write what is typed back into the dataset. MostraLinha
 * refills the controls whenever the row moves, its values change or the rows are reloaded, raising
 * m_mostrando so the control signals this fires are not written back. Escreve is the single path
 * from a control to a field: it puts the dataset in edit and sets the value. Salvar applies the
 * changes through GravaUnidades and returns to browse only when it succeeds; Cancelar discards
 * them through CancelaUnidades. ModoNavegacao and ModoEdicao switch the controls through
 * BloqueiaCampos and LiberaCampos.
 */
#include "mapping/ui/TFSagresUnidade.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/MapeamentoUnidades.h"
#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

// Background of a required cell that is empty.
const QColor kSemValor(255, 128, 128);

// Columns whose empty value the court rejects, painted so that they stand out.
bool obrigatoria(const QString& campo) {
  return campo == u"SAGRES_NOME" || campo == u"SAGRES_CPF" || campo == u"SAGRES_ATO";
}

// An editable list that accepts a typed text but never adds it to its items; currentTextChanged
// still carries the typed text to the field.
QComboBox* lista(const QStringList& itens, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(itens);
  return c;
}

QToolButton* botao(const QString& nome, const QString& texto, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nome);
  b->setText(texto);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumWidth(90);
  return b;
}

}  // namespace

TFSagresUnidade::TFSagresUnidade(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (KEPO - SAGRES)"));
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(
      QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"), this));
  layout->addWidget(new QLabel(QStringLiteral("   Dê um duplo clique para Editar"), this));

  auto* detalhe = new QFormLayout;
  lblCodlo = new QLabel(this);
  lblNome = new QLabel(this);
  auto* linhaUnidade = new QHBoxLayout;
  linhaUnidade->addWidget(lblCodlo);
  linhaUnidade->addWidget(lblNome, 1);
  detalhe->addRow(linhaUnidade);
  edCodAudesp = new QLineEdit(this);
  edCodAudesp->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edCodAudesp));
  detalhe->addRow(QStringLiteral("Unid. Orçamentária:"), edCodAudesp);
  cboTipo = lista(TiposUnidade(), this);
  detalhe->addRow(QStringLiteral("Tipo:"), cboTipo);
  edNome = new QLineEdit(this);
  edNome->setMaxLength(60);
  detalhe->addRow(QStringLiteral("Nome do Secretário:"), edNome);
  edCpf = new QLineEdit(this);
  edCpf->setMaxLength(11);
  detalhe->addRow(QStringLiteral("CPF:"), edCpf);
  cboAto = lista(InstrumentosNormativos(), this);
  detalhe->addRow(QStringLiteral("Instrumento Normativo:"), cboAto);
  layout->addLayout(detalhe);

  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  // Cells are never edited in place; a double click enters edit mode and the detail controls take
  // the input.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DefineTag(grid, kTagMantemEstado);
  modelo = new DataSetModel(
      &QrUnidade,
      {{QStringLiteral("CODLO"), QStringLiteral("Unidade"), 80, true},
       {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária"), 260, true},
       {QStringLiteral("CODAUDESP"), QStringLiteral("SAGRES"), 60, true},
       {QStringLiteral("SAGRES_NOME"), QStringLiteral("Nome do Secretario"), 200, true},
       {QStringLiteral("SAGRES_CPF"), QStringLiteral("CPF"), 100, true},
       {QStringLiteral("SAGRES_ATO"), QStringLiteral("Inst. Norm."), 80, true},
       {QStringLiteral("CODTCE"), QStringLiteral("Tipo"), 150, true}},
      this);
  PreparaGrade(grid, modelo, kCoresUnidades);
  // The current row keeps its normal colours so the selection stays visible; in the other rows, an
  // empty name, CPF or act cell is painted, for example a unit whose SAGRES_CPF is blank shows
  // that cell in this colour.
  modelo->setBackground([](const DataSetCell& c) {
    if (!c.isCurrent && obrigatoria(c.definition->field) && c.record.text(c.definition->field).isEmpty())
      return kSemValor;
    return CorDaLinha(kCoresUnidades, c);
  });
  layout->addWidget(grid, 1);

  BitOk = botao(QStringLiteral("BitOk"), QStringLiteral("&Salvar"), this);
  BitCancelar = botao(QStringLiteral("BitCancelar"), QStringLiteral("&Cancelar"), this);
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("&Voltar"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  for (QToolButton* b : {BitOk, BitCancelar, btncancelar}) botoes->addWidget(b);
  layout->addLayout(botoes);

  connect(BitOk, &QToolButton::clicked, this, &TFSagresUnidade::Salvar);
  connect(BitCancelar, &QToolButton::clicked, this, &TFSagresUnidade::Cancelar);
  connect(btncancelar, &QToolButton::clicked, this, &TFSagresUnidade::reject);
  connect(grid, &QAbstractItemView::doubleClicked, this, &TFSagresUnidade::Editar);

  // Three signals, so the controls follow a move to another row, a change of the current row's
  // values and a reload of the rows.
  connect(&QrUnidade, &ClientDataSet::currentRowChanged, this, &TFSagresUnidade::MostraLinha);
  connect(&QrUnidade, &ClientDataSet::rowValuesChanged, this, &TFSagresUnidade::MostraLinha);
  connect(&QrUnidade, &ClientDataSet::rowsChanged, this, &TFSagresUnidade::MostraLinha);
  connect(edCodAudesp, &QLineEdit::textEdited, this, [this](const QString& t) {
    // An emptied code is stored as null rather than as 0.
    Escreve(QStringLiteral("CODAUDESP"), t.isEmpty() ? QVariant() : QVariant(t.toInt()));
  });
  connect(edNome, &QLineEdit::textEdited, this,
          [this](const QString& t) { Escreve(QStringLiteral("SAGRES_NOME"), t); });
  connect(edCpf, &QLineEdit::textEdited, this,
          [this](const QString& t) { Escreve(QStringLiteral("SAGRES_CPF"), t); });
  // currentTextChanged also fires when MostraLinha selects a text and while the window is in
  // browse mode; Escreve ignores both cases.
  connect(cboTipo, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { Escreve(QStringLiteral("CODTCE"), t); });
  connect(cboAto, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { Escreve(QStringLiteral("SAGRES_ATO"), t); });

  // Controls start locked until the window is shown and a unit is double-clicked.
  ModoNavegacao();
}

fb::Connection& TFSagresUnidade::conexao() { return m_dm.Conexao; }

void TFSagresUnidade::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the window's own show reopens the units; a restore from the window system keeps the rows
  // and any edit.
  if (event->spontaneous()) return;
  m_dm.AbreCli();
  // The start date comes from the client record's MEXER field and is what UnidadesUsadas receives.
  const QDate DATA = InicioExercicio(m_dm.cdsCli.text(QStringLiteral("MEXER")));
  const QStringList codigos = UnidadesUsadas(conexao(), DATA);
  AbreUnidades(conexao(), QrUnidade, codigos);
  // Called after opening, so the controls show the first unit, or are cleared when there is none.
  MostraLinha();
  if (codigos.isEmpty())
    m_mensagens.Mostra(
        QStringLiteral("Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"),
        QStringLiteral("Atenção"), IconeMensagem::Informacao);
  // Each showing starts in browse mode, whatever mode the window was left in.
  ModoNavegacao();
}

void TFSagresUnidade::ModoNavegacao() {
  m_emEdicao = false;
  BloqueiaCampos(this);
}

void TFSagresUnidade::ModoEdicao() {
  m_emEdicao = true;
  LiberaCampos(this);
}

void TFSagresUnidade::Editar() {
  // With no unit to edit, the controls stay locked.
  if (!QrUnidade.isActive() || QrUnidade.isEmpty()) return;
  ModoEdicao();
  edCodAudesp->setFocus();
}

void TFSagresUnidade::Salvar() {
  try {
    const ApplyResult r = GravaUnidades(conexao(), QrUnidade);
    if (r.errorCount() > 0) {
      // Rolled back: the changes stay here, in edit mode, to be corrected or cancelled.
      TfrmAppException(m_mensagens, &m_dm).AppException(this, std::make_exception_ptr(r.failures.first().error));
      // Returning here skips ModoNavegacao, which is what keeps the window in edit mode.
      return;
    }
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
    return;
  }
  // Reached only when every change was applied.
  ModoNavegacao();
}

void TFSagresUnidade::Cancelar() {
  // The discarded changes leave the controls locked again.
  CancelaUnidades(conexao(), QrUnidade);
  ModoNavegacao();
}

void TFSagresUnidade::reject() {
  // Esc goes through reject too, so while editing the window cannot be closed with unsaved
  // changes; the user must save or cancel first.
  if (btncancelar->isEnabled()) QDialog::reject();
}

void TFSagresUnidade::MostraLinha() {
  m_mostrando = true;
  // With the dataset closed or no current row every control is cleared.
  const bool temLinha = QrUnidade.isActive() && QrUnidade.currentRow() >= 0;
  auto texto = [&](const char* campo) {
    return temLinha ? QrUnidade.text(QLatin1String(campo)) : QString();
  };
  // Only what differs is replaced, so that typing keeps its place in the control.
  auto poe = [](QLineEdit* ed, const QString& t) {
    if (ed->text() != t) ed->setText(t);
  };
  auto escolhe = [](QComboBox* cbo, const QString& t) {
    if (cbo->currentText() != t) cbo->setCurrentText(t);
  };
  lblCodlo->setText(texto("CODLO"));
  lblNome->setText(texto("NOME"));
  poe(edCodAudesp, texto("CODAUDESP"));
  escolhe(cboTipo, texto("CODTCE"));
  poe(edNome, texto("SAGRES_NOME"));
  poe(edCpf, texto("SAGRES_CPF"));
  escolhe(cboAto, texto("SAGRES_ATO"));
  m_mostrando = false;
}

void TFSagresUnidade::Escreve(const QString& campo, const QVariant& valor) {
  // m_mostrando stops the echo of MostraLinha's own updates; the edit-mode test drops combo box
  // signals in browse mode; without a current row there is no field to write.
  if (m_mostrando || !m_emEdicao || !QrUnidade.isActive() || QrUnidade.currentRow() < 0) return;
  QrUnidade.edit();
  QrUnidade.setValue(campo, valor);
}
