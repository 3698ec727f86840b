/*
 * Builds the folding command bar. BarraGrupos is a vertically scrolling area whose body stacks
 * GrupoBarra widgets above a trailing stretch, and each GrupoBarra pairs a caption button with a
 * body that holds its command buttons. Clicking a caption toggles its body's visibility and swaps
 * the arrow in front of the caption text. One style sheet set on the bar styles every group and
 * button by object name, so the names given here must match the selectors in estiloBarra.
 */
#include "ui/BarraGrupos.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/Estilo.h"

namespace {

// Placeholders: %1 the bar and hover background, %2 and %3 the caption gradient stops, %4 a darker
// light blue for borders and the pressed state, %5 the button text.
QString estiloBarra() {
  return QStringLiteral(
             "BarraGrupos, #corpoBarra { background: %1; border: none; }"
             "QToolButton#cabecalhoGrupo { color: white; font-weight: bold; text-align: left;"
             "  border: none; border-radius: 4px; padding: 6px 8px;"
             "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }"
             "QToolButton#cabecalhoGrupo:hover { background: %2; }"
             "#corpoGrupo { background: white; border: 1px solid %4; border-top: none;"
             "  border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }"
             "QPushButton#botaoComando { text-align: left; border: 1px solid transparent;"
             "  border-radius: 4px; padding: 5px 3px; background: transparent; color: %5; }"
             "QPushButton#botaoComando:hover { background: %1; border-color: %4; }"
             "QPushButton#botaoComando:pressed { background: %4; }"
             "QPushButton#botaoComando:disabled { color: #9aa5b1; }"
             "QPushButton#botaoComando::menu-indicator { subcontrol-position: right center;"
             "  subcontrol-origin: padding; right: 1px; width: 7px; }")
      .arg(Estilo::kAzulClaro.name(), Estilo::kAzul.name(), Estilo::kAzulEscuro.name(),
           Estilo::kAzulClaro.darker(115).name(), Estilo::kAzulEscuro.name());
}

// Prefixes for the caption text, one for an open group and one for a folded one.
const QString kAberto = QStringLiteral("▾  ");
const QString kFechado = QStringLiteral("▸  ");

}  // namespace

GrupoBarra::GrupoBarra(const QString& legenda, QWidget* parent)
    : QWidget(parent), m_cabecalho(new QToolButton(this)), m_corpo(new QWidget(this)) {
  setObjectName(QStringLiteral("grupoBarra"));
  m_cabecalho->setObjectName(QStringLiteral("cabecalhoGrupo"));
  // The bare caption is kept as a property so setAberto can rebuild the text with the other arrow.
  m_cabecalho->setProperty("legenda", legenda);
  m_cabecalho->setText(kAberto + legenda);
  m_cabecalho->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_cabecalho->setCursor(Qt::PointingHandCursor);
  m_corpo->setObjectName(QStringLiteral("corpoGrupo"));
  // Without this a plain QWidget does not paint the #corpoGrupo background from the style sheet.
  m_corpo->setAttribute(Qt::WA_StyledBackground);
  m_layoutCorpo = new QVBoxLayout(m_corpo);
  m_layoutCorpo->setContentsMargins(2, 3, 2, 3);
  m_layoutCorpo->setSpacing(2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_cabecalho);
  layout->addWidget(m_corpo);
  connect(m_cabecalho, &QToolButton::clicked, this, [this] { setAberto(!aberto()); });
}

QString GrupoBarra::legenda() const { return m_cabecalho->property("legenda").toString(); }

QPushButton* GrupoBarra::AdicionaBotao(const QString& legenda, const QIcon& icone, const QString& dica) {
  auto* b = new QPushButton(icone, legenda, m_corpo);
  b->setObjectName(QStringLiteral("botaoComando"));
  b->setIconSize(QSize(20, 20));
  QFont fonte = b->font();
  fonte.setPointSizeF(fonte.pointSizeF() * 0.9);
  b->setFont(fonte);
  b->setToolTip(dica);
  b->setCursor(Qt::PointingHandCursor);
  // The captions carry the suite's trailing blanks; the bar's width decides, not the text's.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  m_layoutCorpo->addWidget(b);
  m_botoes.append(b);
  return b;
}

// isHidden rather than isVisible, so the state reads correctly before the bar is first shown.
bool GrupoBarra::aberto() const { return !m_corpo->isHidden(); }

void GrupoBarra::setAberto(bool aberto) {
  m_corpo->setVisible(aberto);
  m_cabecalho->setText((aberto ? kAberto : kFechado) + legenda());
}

BarraGrupos::BarraGrupos(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("BarraGrupos"));
  // The body follows the viewport's width, and with horizontal scrolling off, long captions are
  // cut instead of scrolled.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  auto* corpo = new QWidget;
  corpo->setObjectName(QStringLiteral("corpoBarra"));
  m_layout = new QVBoxLayout(corpo);
  m_layout->setContentsMargins(5, 6, 5, 6);
  m_layout->setSpacing(8);
  // Keeps the groups packed at the top when the bar is taller than its content.
  m_layout->addStretch(1);
  setWidget(corpo);
  setStyleSheet(estiloBarra());
}

GrupoBarra* BarraGrupos::AdicionaGrupo(const QString& legenda) {
  auto* grupo = new GrupoBarra(legenda, widget());
  // Inserts just before the trailing stretch: with two groups count() is 3, so the third group
  // lands at index 2.
  m_layout->insertWidget(m_layout->count() - 1, grupo);
  m_grupos.append(grupo);
  return grupo;
}
