/*
 * Shows the account links as a two-level tree. Carrega opens cdsLocVinculo through AbreVinculos,
 * groups it with MontaArvoreVinculos and builds one top-level node per group with one child per
 * link; each child carries its VINGRUPO and VINCODIGO in item roles. Selecting a child locates the
 * same row in cdsLocVinculo, and vingrupo and vincodigo read from that row, so the caller gets the
 * pick from the dataset, not from the tree. A click on a group jumps to its first link; Ok, Enter
 * or a double click on a link close the dialog as accepted.
 */
#include "mapping/ui/TFrmPesquisaVinculo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mapping/RelacionamentoCodigos.h"
#include "base/Tdm.h"
#include "ui/TfrmAppException.h"

namespace {

const QColor kGrupo(51, 98, 115);
const QColor kSelecionado(247, 222, 156);
const QColor kFundo(239, 239, 230);
// These roles are set only on link items. Group nodes carry no data, and Selecionou ignores them.
constexpr int kPapelGrupo = Qt::UserRole;
constexpr int kPapelCodigo = Qt::UserRole + 1;

// Group nodes dark with white bold text; the selected or focused node light with black text.
class DelegadoVinculo : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // The tree has two levels, so a node without a parent is a group.
    const bool grupo = !index.parent().isValid();
    // Focus alone also counts, so the current node stays highlighted even when it is not selected.
    const bool selecionado = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    QColor fundo = selecionado ? kSelecionado : grupo ? kGrupo : kFundo;
    QColor texto = selecionado ? QColor(Qt::black) : grupo ? QColor(Qt::white) : QColor(Qt::black);
    if (grupo) {
      o.font.setFamily(QStringLiteral("Arial"));
      o.font.setBold(true);
    }
    painter->fillRect(o.rect, fundo);
    painter->setFont(o.font);
    painter->setPen(texto);
    painter->drawText(o.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, o.text);
  }
};

}  // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(Tdm& dm, IMensagens& mensagens, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_mensagens(mensagens) {
  setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
  resize(560, 520);
  auto* layout = new QVBoxLayout(this);
  arvore = new QTreeWidget(this);
  arvore->setObjectName(QStringLiteral("arvore"));
  arvore->setHeaderHidden(true);
  arvore->setItemDelegate(new DelegadoVinculo(arvore));
  QPalette p = arvore->palette();
  // The Base color matches kFundo, so the empty area below the last node has the same background
  // as the links.
  p.setColor(QPalette::Base, kFundo);
  arvore->setPalette(p);
  arvore->installEventFilter(this);
  layout->addWidget(arvore, 1);

  chkSoUsados = new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this);
  // Starts checked, so the first load is limited as the caption says. Toggling it rebuilds the
  // tree through Carrega.
  chkSoUsados->setChecked(true);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(chkSoUsados);
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setDefault(true);
  btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
  botoes->addWidget(btnOk);
  botoes->addWidget(btnCancela);
  layout->addLayout(botoes);

  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
  connect(chkSoUsados, &QCheckBox::toggled, this, &TFrmPesquisaVinculo::Carrega);
  connect(arvore, &QTreeWidget::itemSelectionChanged, this, &TFrmPesquisaVinculo::Selecionou);
  connect(arvore, &QTreeWidget::itemClicked, this, &TFrmPesquisaVinculo::Clicou);
  // A double click on a group lands on its first link (the click before it selected it).
  connect(arvore, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (arvore->currentItem() && arvore->currentItem()->parent()) btnOk->click();
  });
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo() { cdsLocVinculo.close(); }

void TFrmPesquisaVinculo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) Carrega();
}

void TFrmPesquisaVinculo::Carrega() {
  // Clearing and rebuilding the tree changes its selection. The flag keeps Selecionou from warning
  // about an empty selection or locating rows in the middle of a load.
  m_carregando = true;
  arvore->clear();
  try {
    AbreVinculos(m_dm.Conexao, cdsLocVinculo, chkSoUsados->isChecked());
  } catch (...) {
    m_carregando = false;
    TfrmAppException(m_mensagens, &m_dm).AppException(this, std::current_exception());
    return;
  }
  for (const GrupoDaArvore& g : MontaArvoreVinculos(cdsLocVinculo)) {
    auto* no = new QTreeWidgetItem(arvore, {g.texto});
    for (const NoVinculo& v : g.vinculos) {
      auto* filho = new QTreeWidgetItem(no, {v.texto});
      filho->setData(0, kPapelGrupo, v.VINGRUPO);
      filho->setData(0, kPapelCodigo, v.VINCODIGO);
    }
  }
  // Every group is expanded, so all links are visible without opening groups.
  arvore->expandAll();
  m_carregando = false;
}

void TFrmPesquisaVinculo::Clicou(QTreeWidgetItem* item) {
  // A click on a group moves the current item to its first link. A group without links stays as
  // clicked.
  if (item && !item->parent() && item->childCount() > 0) arvore->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::Selecionou() {
  if (m_carregando) return;
  const QList<QTreeWidgetItem*> itens = arvore->selectedItems();
  // Shows the hint about choosing a link when nothing is selected.
  if (itens.isEmpty()) {
    m_mensagens.Mostra(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                       QStringLiteral("Atenção"), IconeMensagem::Nenhum);
    arvore->setFocus();
    return;
  }
  QTreeWidgetItem* no = itens.first();
  // A group node leaves the dataset where it was.
  if (!no->parent()) return;
  const QString grupo = no->data(0, kPapelGrupo).toString();
  const QString codigo = no->data(0, kPapelCodigo).toString();
  // A link is located by group and code together, and only when both are filled.
  if (!grupo.isEmpty() && !codigo.isEmpty())
    cdsLocVinculo.locate({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}, {grupo, codigo});
}

QString TFrmPesquisaVinculo::vingrupo() const {
  // Empty when the dataset is closed or has no current row, for example after a failed load.
  return cdsLocVinculo.isActive() && cdsLocVinculo.currentRow() >= 0
             ? cdsLocVinculo.text(QStringLiteral("VINGRUPO"))
             : QString();
}

QString TFrmPesquisaVinculo::vincodigo() const {
  return cdsLocVinculo.isActive() && cdsLocVinculo.currentRow() >= 0
             ? cdsLocVinculo.text(QStringLiteral("VINCODIGO"))
             : QString();
}

bool TFrmPesquisaVinculo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == arvore && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter clicks Ok whatever node is current, and returning true stops the tree from also
    // handling the key.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      btnOk->click();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}
