/*
 * Builds the shared pieces of the mapping grids: a background rule that alternates row colours and
 * marks the current row, a variant of it that flags an invalid court code in red, the dark
 * description panel and the bottom line of buttons. PreparaGrade installs the colour callbacks on
 * the model before binding it to the view. It also sets the view's highlight palette to the grid's
 * current-row colour, so a selected row and the current row look the same.
 */
#include "mapping/ui/GradeMapeamento.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include "mapping/ui/BotaoTexto.h"

// Rows are zero-based here, but the colours count records from 1. Row 0 is record 1: (0+1)%2 == 1,
// so it takes impar, and row 1 takes par. The current row overrides both.
QColor CorDaLinha(const CoresGrade& cores, const DataSetCell& celula) {
  if (celula.isCurrent) return cores.atual;
  return (celula.row + 1) % 2 == 1 ? cores.impar : cores.par;
}

// The order of the tests matters. An invalid current row is pure red in every column. An invalid
// code shows light red only in the code's column of the other rows. Every other cell falls back to
// the budget-unit colours.
QColor CorComCodigoTce(const DataSetCell& celula, int colunaCodigo, bool invalido) {
  if (celula.isCurrent && invalido) return QColor(255, 0, 0);
  if (!celula.isCurrent && celula.column == colunaCodigo && invalido) return QColor(255, 128, 128);
  return CorDaLinha(kCoresUnidades, celula);
}

QLabel* PainelDescricaoTce(QWidget* parent, QBoxLayout* layout) {
  auto* painel = new QFrame(parent);
  painel->setAutoFillBackground(true);
  QPalette escuro = painel->palette();
  escuro.setColor(QPalette::Window, QColor(51, 98, 115));
  escuro.setColor(QPalette::WindowText, Qt::white);
  painel->setPalette(escuro);
  auto* linha = new QHBoxLayout(painel);
  linha->setContentsMargins(6, 4, 6, 4);
  // The fixed caption and the description share the bold font derived from the parent's font. Only
  // the description label is returned, so callers write the court text there.
  auto* rotulo = new QLabel(QStringLiteral("TCE-PB: "), painel);
  QFont negrito = parent->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  linha->addWidget(rotulo);
  auto* descricao = new QLabel(painel);
  descricao->setObjectName(QStringLiteral("lblTce"));
  descricao->setFont(negrito);
  // Stretch factor 1 gives the description all the remaining width of the panel.
  linha->addWidget(descricao, 1);
  layout->addWidget(painel);
  return descricao;
}

RodapeRelacionamento AdicionaRodape(QWidget* parent, QBoxLayout* layout, const QString& textoF2, bool negrito) {
  auto* rodape = new QHBoxLayout;
  auto* f2 = new QLabel(textoF2, parent);
  if (negrito) {
    QFont fonte = parent->font();
    fonte.setBold(true);
    f2->setFont(fonte);
  }
  rodape->addWidget(f2);
  rodape->addSpacing(20);
  rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), parent));
  rodape->addStretch();
  // The three buttons are created as help, save, back and added after the stretch, so they sit at
  // the right edge in that order.
  const RodapeRelacionamento r{BotaoTexto(QStringLiteral("BitAjuda"), QStringLiteral("A&juda"), parent),
                               BotaoTexto(QStringLiteral("BitSalvar"), QStringLiteral("&Salvar"), parent),
                               BotaoTexto(QStringLiteral("BitVoltar"), QStringLiteral("&Voltar"), parent)};
  for (QToolButton* b : {r.ajuda, r.salvar, r.voltar}) rodape->addWidget(b);
  layout->addLayout(rodape);
  return r;
}

void PreparaGrade(QTableView* grade, DataSetModel* modelo, const CoresGrade& cores) {
  // The colours are captured by value, so the callback does not depend on the caller's CoresGrade
  // staying alive. A caller may install its own background afterwards.
  modelo->setBackground([cores](const DataSetCell& c) { return CorDaLinha(cores, c); });
  modelo->setForeground([](const DataSetCell&) { return QColor(Qt::black); });
  // The selected row shows the grid's own colour of the current row.
  QPalette paleta = grade->palette();
  paleta.setColor(QPalette::Highlight, cores.atual);
  paleta.setColor(QPalette::HighlightedText, Qt::black);
  grade->setPalette(paleta);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row height follows the grid's font plus 6 pixels of padding.
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
  grade->horizontalHeader()->setStretchLastSection(true);
  // Binding comes last, once the callbacks and the palette are in place.
  modelo->bindView(grade);
}
