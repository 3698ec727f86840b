#pragma once
// What the grids of the mapping and search screens share: a read-only or editable table view over
// a client dataset, painted in alternating row colours with the current row highlighted.

#include <QColor>
#include <QTableView>

#include "ui/DataSetModel.h"

// The colours of one kind of grid; every cell has black text.
struct CoresGrade {
  QColor impar;  // rows with an odd record number (the first row is record 1)
  QColor par;
  QColor atual;  // the selected or focused row
};

// The entity mapping and the entity searches.
inline const CoresGrade kCoresEntidades{QColor(239, 239, 230), QColor(247, 247, 239),
                                        QColor(247, 222, 156)};
// The budget-unit mapping.
inline const CoresGrade kCoresUnidades{QColor(218, 218, 197), QColor(249, 249, 247),
                                       QColor(255, 182, 108)};

// The background of a cell by these colours.
QColor CorDaLinha(const CoresGrade& cores, const DataSetCell& celula);
// The same in a grid of the budget-unit colours whose rows carry a court code: the code's cell
// RGB(255,128,128) when the row's code is invalid, and the current row RGB(255,0,0) then.
QColor CorComCodigoTce(const DataSetCell& celula, int colunaCodigo, bool invalido);

// The dark bottom panel "TCE-PB: " of the mapping screens, added to `layout`; returns the label
// that shows the court description of the current row (object name "lblTce").
class QBoxLayout;
class QLabel;
QLabel* PainelDescricaoTce(QWidget* parent, QBoxLayout* layout);

// The bottom line of the mapping screens, added to `layout`: the F2 text (`textoF2`, bold when
// asked), "Setas de Direção = Navegação" and the buttons "A&juda", "&Salvar" and "&Voltar".
class QToolButton;
struct RodapeRelacionamento {
  QToolButton* ajuda;
  QToolButton* salvar;
  QToolButton* voltar;
};
RodapeRelacionamento AdicionaRodape(QWidget* parent, QBoxLayout* layout, const QString& textoF2, bool negrito);

// Paints `modelo` with `cores` (black text) and shows it in `grade`, one row selected at a time.
void PreparaGrade(QTableView* grade, DataSetModel* modelo, const CoresGrade& cores);
