#pragma once
// "LISTA": the court sub-elements of one expense element, from the court's sub-element table, for
// the economic-category mapping to pick one. Every change of the code box searches again.

#include "mapping/ui/ListaTribunal.h"

class TFListaCATEC : public ListaTribunal {
  Q_OBJECT
 public:
  explicit TFListaCATEC(IMensagens& mensagens, QWidget* parent = nullptr);

  // Set by the opener before the list is shown.
  QString ELEMENTO;  // the element of the row being mapped
  QString DESDOBRO;  // its local sub-element

  void Pesquisa() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
