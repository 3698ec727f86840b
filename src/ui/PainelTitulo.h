#pragma once
// The title panel at the top of the module's windows: the window's title in large letters on
// the suite's dark-blue band.

#include <QLabel>

class PainelTitulo : public QLabel {
  Q_OBJECT
 public:
  explicit PainelTitulo(const QString& titulo, QWidget* parent = nullptr);
};
