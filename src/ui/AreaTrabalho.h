#pragma once
// The work area of the main window, where the export and annex windows open as maximised child
// windows; empty, it shows a soft gradient with the module's emblem.

#include <QMdiArea>

class AreaTrabalho : public QMdiArea {
 public:
  explicit AreaTrabalho(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
