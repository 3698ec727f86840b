#pragma once
// "LISTA" of the withholding types, for the revenue relationship screens to pick the type of
// withholding of a revenue line (TIPO_RET_PB). Its five rows are built each time it is shown;
// there is nothing to search.

#include "mapping/ui/ListaTribunal.h"

class TFListaRetencao : public ListaTribunal {
  Q_OBJECT
 public:
  explicit TFListaRetencao(IMensagens& mensagens, QWidget* parent = nullptr);

  void Pesquisa() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
