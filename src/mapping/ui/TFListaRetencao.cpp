/*
 * Fixed list of withholding types. The search row is hidden, and every requested show rebuilds the
 * five code and description rows in cdsDados, makes the first row current and puts the focus in
 * the grid.
 */
#include "mapping/ui/TFListaRetencao.h"

#include <QLabel>
#include <QShowEvent>
#include <QTableView>

namespace {

const QString kStatus = QString::fromUtf8("TIPO DE RETENÇÃO");

}  // namespace

TFListaRetencao::TFListaRetencao(IMensagens& mensagens, QWidget* parent)
    : ListaTribunal(mensagens, ColunasCodigoDescricao(), parent) {
  EscondePesquisa();
  // It is set again on every show, so any text put in the status line before the list is shown is
  // replaced.
  lblStatus->setText(kStatus);
}

void TFListaRetencao::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  lblStatus->setText(kStatus);
  // CODIGO is one character wide and DESCRICAO thirty; every row below fits those widths.
  cdsDados.setFields({FieldDef::text(QStringLiteral("CODIGO"), 1),
                      FieldDef::text(QStringLiteral("DESCRICAO"), 30)});
  // The fields are defined and the dataset is created on every show, before any row is appended.
  cdsDados.createDataSet();
  const char* const tipos[][2] = {{"1", "ISS"},
                                  {"2", "IRRF"},
                                  {"3", "INSS"},
                                  {"4", "Previdência Própria"},
                                  {"5", "Outras Consignações"}};
  for (const auto& tipo : tipos) {
    cdsDados.append();
    cdsDados.setValue(QStringLiteral("CODIGO"), QString::fromUtf8(tipo[0]));
    cdsDados.setValue(QStringLiteral("DESCRICAO"), QString::fromUtf8(tipo[1]));
    // Each row is posted before the next append.
    cdsDados.post();
  }
  cdsDados.first();
  grid->setFocus();
}

// Nothing to search: the search row is hidden in the constructor.
void TFListaRetencao::Pesquisa() {}
