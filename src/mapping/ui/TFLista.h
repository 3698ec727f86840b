#pragma once
// "LISTA": the shared lookup list of the court code tables that have a lookup selector ("01"
// sources of funds, "09" extra-budgetary revenue, "10" extra-budgetary expense, "37" millennium
// goals, "11" budget revenue). On show it loads the selector's table, creating a missing file of
// the tables with rows of their own, and searches with what the boxes hold.

#include "mapping/ui/ListaTribunal.h"

class TFLista : public ListaTribunal {
  Q_OBJECT
 public:
  explicit TFLista(IMensagens& mensagens, QWidget* parent = nullptr);

  QString LISTA;  // the selector, set by the opener

  void Pesquisa() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
