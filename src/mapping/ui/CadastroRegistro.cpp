/*
 * Base dialog for editing one record of a table beside a read-only list of them. A screen first
 * creates its own extra QToolButtons as direct children, then calls Monta with the list columns,
 * then Liga for each QLineEdit bound to a field of m_registro. Typed text reaches m_registro
 * through Escreve, and MostraRegistro copies the current row back into the edits on every dataset
 * change signal. The dialog is either browsing, with fields locked, or editing. Ok validates dates
 * and writes through Grava; Cancelar discards pending changes and rolls back an open transaction.
 */
#include "mapping/ui/CadastroRegistro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/ui/GradeMapeamento.h"
#include "base/Tdm.h"
#include "ui/Janelas.h"

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A date field's text holds no digit: no date.
bool semData(const QString& texto) {
  // E.g. an empty masked date holds only separators and blanks, so it has no digit and counts as
  // no date.
  for (const QChar c : texto)
    if (c.isDigit()) return false;
  return true;
}

}  // namespace

CadastroRegistro::CadastroRegistro(Tdm& dm, IMensagens& mensagens, ClientDataSet& registro,
                                   QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens), m_registro(registro) {
  m_layout = new QVBoxLayout(this);
}

QToolButton* CadastroRegistro::NovoBotao(const QString& nome, const QString& texto) {
  auto* b = new QToolButton(this);
  b->setObjectName(nome);
  b->setText(texto);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // At least 80 pixels wide, and wider when the text needs it.
  b->setMinimumWidth(qMax(80, b->sizeHint().width()));
  return b;
}

// Must run after the screen has created its own buttons. Only QToolButtons that are already direct
// children, and that lack the naDetalhe property, are placed in the button row.
void CadastroRegistro::Monta(const QVector<DataSetColumn>& colunas) {
  grid = new QTableView(this);
  grid->setObjectName(QStringLiteral("grid"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DefineTag(grid, kTagMantemEstado);
  modelo = new DataSetModel(&cdsLista, colunas, this);
  // The list is never edited in place; all edits go through m_registro.
  modelo->setReadOnly(true);
  PreparaGrade(grid, modelo, kCoresUnidades);
  m_layout->addWidget(grid, 1);

  BitInsirir = NovoBotao(QStringLiteral("BitInsirir"), QStringLiteral("&Inserir"));
  BitAlterar = NovoBotao(QStringLiteral("BitAlterar"), QStringLiteral("&Alterar"));
  BitExcluir = NovoBotao(QStringLiteral("BitExcluir"), QStringLiteral("&Excluir"));
  BitOk = NovoBotao(QStringLiteral("BitOk"), QStringLiteral("&Ok"));
  BitCancelar = NovoBotao(QStringLiteral("BitCancelar"), QStringLiteral("&Cancelar"));
  BitSair = NovoBotao(QStringLiteral("BitSair"), QStringLiteral("&Voltar"));
  m_botoes = new QHBoxLayout;
  for (QToolButton* b : {BitInsirir, BitAlterar, BitExcluir}) m_botoes->addWidget(b);
  // The screen's own buttons come here, between "&Excluir" and "&Ok".
  for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b != BitInsirir && b != BitAlterar && b != BitExcluir && b != BitOk && b != BitCancelar &&
        b != BitSair && b->parentWidget() == this && !b->property("naDetalhe").toBool())
      m_botoes->addWidget(b);
  m_botoes->addStretch();
  for (QToolButton* b : {BitOk, BitCancelar, BitSair}) m_botoes->addWidget(b);
  m_layout->addLayout(m_botoes);

  connect(BitInsirir, &QToolButton::clicked, this, &CadastroRegistro::Inserir);
  connect(BitAlterar, &QToolButton::clicked, this, &CadastroRegistro::Alterar);
  connect(BitExcluir, &QToolButton::clicked, this, &CadastroRegistro::Excluir);
  connect(BitOk, &QToolButton::clicked, this, &CadastroRegistro::Ok);
  connect(BitCancelar, &QToolButton::clicked, this, &CadastroRegistro::Cancelar);
  connect(BitSair, &QToolButton::clicked, this, &CadastroRegistro::reject);
  connect(grid, &QAbstractItemView::doubleClicked, this, &CadastroRegistro::Carrega);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &CadastroRegistro::Ordena);

  connect(&m_registro, &ClientDataSet::currentRowChanged, this, &CadastroRegistro::MostraRegistro);
  connect(&m_registro, &ClientDataSet::rowValuesChanged, this, &CadastroRegistro::MostraRegistro);
  connect(&m_registro, &ClientDataSet::rowsChanged, this, &CadastroRegistro::MostraRegistro);
  connect(&m_registro, &ClientDataSet::stateChanged, this, &CadastroRegistro::MostraRegistro);
}

void CadastroRegistro::Liga(QLineEdit* ed, const QString& campo, bool data) {
  // The mask accepts digits only and shows '_' for blanks. The event filter turns Enter and the
  // arrow keys into focus moves.
  if (data) ed->setInputMask(QStringLiteral("99/99/9999;_"));
  ed->installEventFilter(this);
  m_ligacoes.append({ed, campo, data});
  // The binding is copied into the lambda by value, because a later append can move the vector's
  // elements.
  const Ligacao l = m_ligacoes.last();
  connect(ed, &QLineEdit::textEdited, this, [this, l](const QString& t) { Escreve(l, t); });
}

void CadastroRegistro::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimized window;
  // they do not reload the list.
  if (event->spontaneous()) return;
  AbreLista();
  MostraRegistro();
  ModoNavegacao();
}

bool CadastroRegistro::registroCarregado() const {
  // A record counts as loaded only when the dataset is open and positioned on a row.
  return m_registro.isActive() && m_registro.currentRow() >= 0;
}

void CadastroRegistro::ModoNavegacao() {
  m_emEdicao = false;
  BloqueiaCampos(this);
}

void CadastroRegistro::ModoEdicao() {
  m_emEdicao = true;
  LiberaCampos(this);
}

void CadastroRegistro::Carrega(const QModelIndex& indice) {
  // While a record is being typed, the list does not replace it.
  if (m_emEdicao || !indice.isValid() || cdsLista.isEmpty()) return;
  AbreRegistro(indice.row());
  MostraRegistro();
}

void CadastroRegistro::Inserir() {
  ModoEdicao();
  AbreRegistro(-1);
  // After the append the edits show the new, empty row.
  m_registro.append();
  MostraRegistro();
  campoCodigo()->setFocus();
}

void CadastroRegistro::Alterar() {
  if (!registroCarregado()) return;
  ModoEdicao();
  m_registro.edit();
  campoCodigo()->setFocus();
}

void CadastroRegistro::Excluir() {
  if (!registroCarregado()) return;
  // The removal goes through the same path as a save, so PodeGravar and Grava decide whether it is
  // written.
  m_registro.remove();
  Ok();
}

void CadastroRegistro::Ok() {
  if (!DatasValidas() || !PodeGravar()) return;
  // With no open record there is nothing to write, and the list is only reloaded.
  if (!m_registro.isActive() || Grava()) {
    AbreLista();
    ModoNavegacao();
    MostraRegistro();
    return;
  }
  // Refused: nothing was written; what was typed stays, to be corrected or cancelled.
  if (m_registro.isActive() && (m_registro.changeCount() > 0 ||
                                m_registro.state() != ClientDataSet::State::Browse))
    ModoEdicao();
  else
    ModoNavegacao();
  MostraRegistro();
}

void CadastroRegistro::Cancelar() {
  if (m_registro.isActive()) {
    m_registro.cancel();
    // cancel drops the edit in progress; cancelUpdates drops changes already posted but not yet
    // written.
    m_registro.cancelUpdates();
  }
  // An open transaction on the shared connection is rolled back as well.
  if (m_dm.Conexao.inTransaction()) m_dm.Conexao.rollback();
  ModoNavegacao();
  MostraRegistro();
}

void CadastroRegistro::reject() {
  // QDialog sends Esc and the close button here; while Voltar is disabled, the dialog stays open.
  if (!BitSair->isEnabled()) return;
  Cancelar();
  m_registro.close();
  cdsLista.close();
  QDialog::reject();
}

// A date typed incompletely or impossible is refused as the dataset refuses one.
bool CadastroRegistro::DatasValidas() {
  for (const Ligacao& l : m_ligacoes) {
    // Disabled edits and dates left empty are skipped. Text such as "99/99/9999" fails QDate, is
    // reported as a save error, and focus moves to its edit.
    if (!l.data || !l.ed->isEnabled() || semData(l.ed->text())) continue;
    if (QDate::fromString(l.ed->text(), kFormatoData).isValid()) continue;
    m_dm.ExplicaErroGravacao(std::make_exception_ptr(
        DataSetError(QStringLiteral("'") + l.ed->text() + QStringLiteral("' is not a valid date"))));
    l.ed->setFocus();
    return false;
  }
  return true;
}

void CadastroRegistro::Escreve(const Ligacao& l, const QString& texto) {
  // Nothing is written while MostraRegistro fills the edits, outside edit mode, or without a row.
  if (m_mostrando || !m_emEdicao || !registroCarregado()) return;
  QVariant valor;
  if (l.data) {
    // Text with no digit leaves `valor` as a null QVariant, which clears the field.
    if (!semData(texto)) {
      const QDate d = QDate::fromString(texto, kFormatoData);
      if (!d.isValid()) return;  // still being typed
      valor = d;
    }
  } else {
    valor = texto;
  }
  // The first keystroke on a browsed row puts it into edit state.
  if (m_registro.state() == ClientDataSet::State::Browse) m_registro.edit();
  m_registro.setValue(l.campo, valor);
}

void CadastroRegistro::MostraRegistro() {
  m_mostrando = true;
  const bool temLinha = registroCarregado();
  for (const Ligacao& l : m_ligacoes) {
    QString t;
    if (temLinha && !m_registro.isNull(l.campo))
      t = l.data ? m_registro.value(l.campo).toDate().toString(kFormatoData) : m_registro.text(l.campo);
    // A date being typed keeps its text while it is not yet a date.
    if (l.data && l.ed->hasFocus() && m_emEdicao && t.isEmpty()) continue;
    // An empty date is not written over a text with no digit, so the mask's blanks stay as they
    // are.
    if (l.ed->text() != t && !(l.data && t.isEmpty() && semData(l.ed->text()))) l.ed->setText(t);
  }
  MostraExtras();
  m_mostrando = false;
}

bool CadastroRegistro::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(objeto)) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter and Down move to the next field and Up to the previous one. Returning true consumes
    // the key, so neither the edit nor the dialog handles it.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
      focusNextChild();
      return true;
    }
    if (tecla == Qt::Key_Up) {
      focusPreviousChild();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

// A title click sorts the list (see OrdenaGrid), not for text blobs or computed columns and only
// when the list is not empty.
void CadastroRegistro::Ordena(int coluna) {
  // A closed or empty list is not sorted; OrdenaGrid gets the field name of the clicked column.
  if (!cdsLista.isActive() || cdsLista.isEmpty()) return;
  const QString campo = modelo->column(coluna).field;
  const int indice = cdsLista.fieldIndex(campo);
  if (indice < 0 || cdsLista.isComputed(indice) || cdsLista.field(indice).type == FieldType::Memo)
    return;
  OrdenaGrid(&cdsLista, campo);
}
