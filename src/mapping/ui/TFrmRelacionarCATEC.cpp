/*
 * Relates each economic category in cdsCATEC to a TCE code and saves the result. On each show made
 * by the program, CarregaTabela loads the subelement table from the TD folder into m_tabela, and
 * AbreDados then opens the categories with it. The grid colors cells by that table, so the view is
 * repainted whenever the table or a code changes. A code reaches a row in four ways: typed in
 * column 4 through DelegadoCodigo, picked from TFListaCATEC with F2 or a double click, set by the
 * automatic classification, or cleared by the context action. Typed and picked codes both pass
 * through CodigoMudou. Salvar writes and reloads; reject drops unsaved edits.
 */
#include "mapping/ui/TFrmRelacionarCATEC.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "mapping/ui/BotaoTexto.h"
#include "mapping/ui/GradeMapeamento.h"
#include "mapping/ui/TFListaCATEC.h"
#include "base/Configuracao.h"
#include "base/TabelasTCE.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"
#include "ui/DataSetModel.h"
#include "ui/Janelas.h"
#include "ui/PainelTitulo.h"

namespace {

const QColor kVerde(192, 220, 192);
const QColor kSemCodigo(255, 128, 128);
const QColor kAtualSemCodigo(255, 0, 0);
// The position of COD_TCE in the model's columns (CATEC 0, ELEMENTO 1, DESDOBRO 2, NOME 3, COD_TCE
// 4). The delegate and the colors both use it, so it must follow any change in column order.
const int kColunaCodigo = 4;

// The court code typed through the mask "0.0.00.00.00" (blanks shown as "_"). A mask left blank
// gives an empty code; after the edit `digitado` runs the code-change rule.
class DelegadoCodigo : public QStyledItemDelegate {
 public:
  DelegadoCodigo(std::function<void()> digitado, QObject* parent)
      : QStyledItemDelegate(parent), m_digitado(std::move(digitado)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* ed = new QLineEdit(parent);
    // ";_" makes '_' the blank character, so an untouched mask reads "_._.__.__.__" in
    // displayText.
    ed->setInputMask(QStringLiteral("0.0.00.00.00;_"));
    return ed;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // Blanks become spaces before the empty test, so for example "3.1.90.__.__" is checked as
    // "3.1.90.  .  ".
    const QString texto = static_cast<QLineEdit*>(editor)->displayText().replace(u'_', u' ');
    const QString antes = index.data(Qt::EditRole).toString();
    const QString novo = CodigoTceVazio(texto) ? QString() : texto;
    // The old and new codes are both normalized, so leaving the code as it was, or changing one
    // blank form into another, writes nothing and shows no message.
    if (novo == (CodigoTceVazio(antes) ? QString() : antes)) return;
    // The code-change rule runs only when the model accepted the value.
    if (model->setData(index, novo, Qt::EditRole)) m_digitado();
  }

 private:
  std::function<void()> m_digitado;
};

}  // namespace

TFrmRelacionarCATEC::TFrmRelacionarCATEC(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Relacionamento das Categorias Econômicas - SAGRES"));
  resize(1120, 620);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new PainelTitulo(QStringLiteral("   Relação de Categorias Econômicas Utilizadas"), this));

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  // Typing opens the cell editor. A double click is not an edit trigger; it opens the list
  // instead.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  QFont sublinhado = font();
  sublinhado.setUnderline(true);
  DataSetColumn codigo(QStringLiteral("COD_TCE"), QStringLiteral("Categoria TCE"), 110);
  DataSetColumn descricao(QStringLiteral("NDESDO_TCE"), QStringLiteral("Descrição da Categoria TCE"), 300, true);
  for (DataSetColumn* c : {&codigo, &descricao}) {
    c->titleFont = sublinhado;
    c->titleAlignment = Qt::AlignCenter;
  }
  modelo = new DataSetModel(
      &cdsCATEC,
      {{QStringLiteral("CATEC"), QStringLiteral("Categoria KEPO"), 125, true},
       {QStringLiteral("ELEMENTO"), QStringLiteral("Elem."), 50, true},
       {QStringLiteral("DESDOBRO"), QStringLiteral("Desd."), 50, true},
       {QStringLiteral("NOME"), QStringLiteral("Descrição da Categoria KEPO"), 380, true},
       codigo, descricao},
      this);
  PreparaGrade(DBGrid1, modelo, kCoresUnidades);
  // On the current row the code cell is bright red when the code is empty, and every other cell
  // takes the current-row color. On other rows the first four columns are green, the code cell is
  // light red when m_tabela.Invalido rejects the element and code, and the remaining cells take
  // the row color.
  modelo->setBackground([this](const DataSetCell& c) {
    const QString cod = c.record.text(QStringLiteral("COD_TCE"));
    if (c.isCurrent)
      return c.column == kColunaCodigo && CodigoTceVazio(cod) ? kAtualSemCodigo : kCoresUnidades.atual;
    if (c.column < kColunaCodigo) return kVerde;
    if (c.column == kColunaCodigo && m_tabela.Invalido(c.record.text(QStringLiteral("ELEMENTO")), cod))
      return kSemCodigo;
    return CorDaLinha(kCoresUnidades, c);
  });
  // Only the current row is bold; other rows keep the model's default font.
  modelo->setFont([this](const DataSetCell& c) -> std::optional<QFont> {
    if (!c.isCurrent) return std::nullopt;
    QFont f = font();
    f.setBold(true);
    return f;
  });
  DBGrid1->setItemDelegateForColumn(kColunaCodigo, new DelegadoCodigo([this] { CodigoMudou(); }, this));
  // A right click on the grid shows its actions, which here means acLimpa.
  DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  acLimpa = new QAction(QStringLiteral("Limpara Categoria TCE"), DBGrid1);
  DBGrid1->addAction(acLimpa);
  DBGrid1->installEventFilter(this);
  layout->addWidget(DBGrid1, 1);

  auto* rodape = new QHBoxLayout;
  auto* f2 = new QLabel(QStringLiteral("F2 (Duplo Clique)- para Localizar TCE"), this);
  QFont negrito = font();
  negrito.setBold(true);
  f2->setFont(negrito);
  rodape->addWidget(f2);
  rodape->addSpacing(20);
  rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
  rodape->addStretch();
  BitAjuda = BotaoTexto(QStringLiteral("BitAjuda"), QStringLiteral("A&juda"), this, 100);
  BitAutomatico = BotaoTexto(QStringLiteral("BitAutomatico"), QStringLiteral("Classificação Automática"), this, 100);
  BitSalvar = BotaoTexto(QStringLiteral("BitSalvar"), QStringLiteral("&Salvar"), this, 100);
  BitCancelar = BotaoTexto(QStringLiteral("BitCancelar"), QStringLiteral("Cancelar"), this, 100);
  for (QToolButton* b : {BitAjuda, BitAutomatico, BitSalvar, BitCancelar}) rodape->addWidget(b);
  BitAjuda->setVisible(false);  // this screen has no help topic
  layout->addLayout(rodape);

  connect(BitSalvar, &QToolButton::clicked, this, &TFrmRelacionarCATEC::Salvar);
  connect(BitCancelar, &QToolButton::clicked, this, &TFrmRelacionarCATEC::reject);
  connect(BitAutomatico, &QToolButton::clicked, this, &TFrmRelacionarCATEC::Classifica);
  connect(acLimpa, &QAction::triggered, this, &TFrmRelacionarCATEC::LimpaCategoria);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmRelacionarCATEC::AbreLista);
  // Edits the model refuses are reported here as an error, with the refusal text.
  connect(modelo, &DataSetModel::editRefused, this, [this](const QString& texto) {
    m_mensagens.Mostra(texto, kTituloAplicacao, IconeMensagem::Erro);
  });
}

TFrmRelacionarCATEC::~TFrmRelacionarCATEC() {
  // The grid goes first: an editor still open must not reach the dataset while it is destroyed.
  delete DBGrid1;
  DBGrid1 = nullptr;
}

void TFrmRelacionarCATEC::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows made by the program load data, so a restore from the window system does not reload
  // the grid and lose unsaved edits.
  if (event->spontaneous()) return;
  try {
    // The table is loaded first because AbreCategorias takes m_tabela.
    CarregaTabela();
    AbreDados();
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
}

void TFrmRelacionarCATEC::CarregaTabela() {
  m_tabela = TabelaSubelementosTce::Carrega(PastaSistema(QStringLiteral("TD")));
  DefineTabelaCategorias(cdsCATEC, m_tabela);
  // Repaints because the cell colors depend on m_tabela.
  DBGrid1->viewport()->update();
}

void TFrmRelacionarCATEC::AbreDados() {
  AbreCategorias(m_dm.Conexao, cdsCATEC, m_tabela);
}

void TFrmRelacionarCATEC::CodigoMudou() {
  if (!cdsCATEC.isActive() || cdsCATEC.currentRow() < 0) return;
  if (cdsCATEC.state() == ClientDataSet::State::Edit) cdsCATEC.post();  // the description follows
  // Checks the row's code against the table for its element. Only NaoEncontrado shows a message;
  // any other result only repaints.
  const auto r = VerificaCodigoTce(m_tabela, cdsCATEC.text(QStringLiteral("ELEMENTO")),
                                   cdsCATEC.text(QStringLiteral("COD_TCE")));
  if (r == ResultadoCodigoTce::NaoEncontrado)
    m_mensagens.Mostra(kCategoriaNaoEncontrada, QStringLiteral("Atenção"), IconeMensagem::Informacao);
  DBGrid1->viewport()->update();
}

void TFrmRelacionarCATEC::AbreLista() {
  // Nothing opens without a current row.
  if (!cdsCATEC.isActive() || cdsCATEC.currentRow() < 0) return;
  TFListaCATEC lista(m_mensagens, this);
  lista.painel->setTitulo(QStringLiteral(" Relação de Categorias Econômicas"));
  lista.ELEMENTO = cdsCATEC.text(QStringLiteral("ELEMENTO"));
  lista.DESDOBRO = cdsCATEC.text(QStringLiteral("DESDOBRO"));
  // Shows, for example, "<CATEC> - ELEMENTO (<ELEMENTO>)  <NOME>" for the row being coded.
  lista.lblStatus->setText(cdsCATEC.text(QStringLiteral("CATEC")) + QStringLiteral(" - ELEMENTO (") +
                           lista.ELEMENTO + QStringLiteral(")  ") + cdsCATEC.text(QStringLiteral("NOME")));
  if (MostraModal(&lista) != QDialog::Accepted) return;
  // If the list was accepted without a chosen subelement, the row keeps its code.
  if (!lista.cdsDados.isActive() || lista.cdsDados.isEmpty() || lista.cdsDados.currentRow() < 0) return;
  // The new code is built from the row's CATEC and the chosen SUB. It then goes through the same
  // check as a typed code.
  AtribuiCodigoTce(cdsCATEC, CodigoTce(cdsCATEC.text(QStringLiteral("CATEC")),
                                       lista.cdsDados.text(QStringLiteral("SUB"))));
  CodigoMudou();
}

void TFrmRelacionarCATEC::Classifica() {
  if (!cdsCATEC.isActive()) return;
  // Without a loaded table there is nothing to classify against.
  if (!m_tabela.existe()) {
    // Nothing to classify with: said so, rather than a success that changed nothing.
    AvisaArquivoNaoEncontrado(m_mensagens);
    return;
  }
  ClassificaCategorias(cdsCATEC, m_tabela);
  m_mensagens.Mostra(QStringLiteral("Relacionamento Automático Concluído com Sucesso!"),
                     kTituloAplicacao, IconeMensagem::Nenhum);
}

// Handled by LimpaCodigoTce; CodigoMudou is not run after it.
void TFrmRelacionarCATEC::LimpaCategoria() { LimpaCodigoTce(cdsCATEC); }

void TFrmRelacionarCATEC::Salvar() {
  // A closed or empty list has nothing to save.
  if (!cdsCATEC.isActive() || cdsCATEC.isEmpty()) return;
  try {
    GravaCategorias(m_dm.Conexao, cdsCATEC);
  } catch (const FimDaAplicacao&) {
    throw;
  } catch (...) {
    // Nothing was written: the edits stay in the grid to be corrected and saved again.
    m_dm.ExplicaErroGravacao(std::current_exception());
    return;
  }
  // Returns to the first row before the confirmation is shown.
  cdsCATEC.first();
  m_mensagens.Mostra(QStringLiteral("Arquivos alterados com sucesso!"), kTituloAplicacao,
                     IconeMensagem::Nenhum);
  try {
    // Reloads from the database after a save, so the grid shows what was written. A failure here
    // is reported, but the save stands.
    AbreDados();
    CarregaTabela();
  } catch (...) {
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
  }
}

void TFrmRelacionarCATEC::reject() {
  if (cdsCATEC.isActive()) {
    // cancel drops the edit in progress and cancelUpdates drops the cached changes not yet saved,
    // so leaving with Cancelar or Esc discards them.
    cdsCATEC.cancel();
    cdsCATEC.cancelUpdates();
  }
  QDialog::reject();
}

bool TFrmRelacionarCATEC::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
    AbreLista();
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}
