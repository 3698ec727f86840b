#include "mapping/ui/GradeMapeamento.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>

QColor CorDaLinha(const CoresGrade& cores, const DataSetCell& celula) {
  if (celula.isCurrent) return cores.atual;
  return (celula.row + 1) % 2 == 1 ? cores.impar : cores.par;
}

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
  auto* rotulo = new QLabel(QStringLiteral("TCE-PB: "), painel);
  QFont negrito = parent->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  linha->addWidget(rotulo);
  auto* descricao = new QLabel(painel);
  descricao->setObjectName(QStringLiteral("lblTce"));
  descricao->setFont(negrito);
  linha->addWidget(descricao, 1);
  layout->addWidget(painel);
  return descricao;
}

void PreparaGrade(QTableView* grade, DataSetModel* modelo, const CoresGrade& cores) {
  modelo->setBackground([cores](const DataSetCell& c) { return CorDaLinha(cores, c); });
  modelo->setForeground([](const DataSetCell&) { return QColor(Qt::black); });
  // The selected row shows the grid's own colour of the current row.
  QPalette paleta = grade->palette();
  paleta.setColor(QPalette::Highlight, cores.atual);
  paleta.setColor(QPalette::HighlightedText, Qt::black);
  grade->setPalette(paleta);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
  grade->horizontalHeader()->setStretchLastSection(true);
  modelo->bindView(grade);
}
