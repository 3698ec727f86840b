#include "mapping/ui/GradeMapeamento.h"

#include <QHeaderView>
#include <QPalette>

QColor CorDaLinha(const CoresGrade& cores, const DataSetCell& celula) {
  if (celula.isCurrent) return cores.atual;
  return (celula.row + 1) % 2 == 1 ? cores.impar : cores.par;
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
