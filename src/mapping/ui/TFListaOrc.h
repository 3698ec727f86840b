#pragma once
// "LISTA" of the court's budget revenue chart, for the revenue relationship screen to pick a
// court revenue code (or, with the code box "9", a deduction code). On show, on "Pesquisa" and
// on Enter in either box it reads the chart's file again and searches it with the boxes.
// Synthetic accounts are shown in their own colour and cannot be chosen: the list does not
// close while one is the current row.

#include "mapping/ui/ListaTribunal.h"

class TFListaOrc : public ListaTribunal {
  Q_OBJECT
 public:
  explicit TFListaOrc(IMensagens& mensagens, QWidget* parent = nullptr);

  void Pesquisa() override;

  // Every way of closing ("&OK", "&Voltar", Esc, Enter or a double click in the grid, the
  // window's close button) ends here.
  void done(int resultado) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // After a search: the code box with the caret at its end, or the description box for "9".
  void ColocaFoco();
};
