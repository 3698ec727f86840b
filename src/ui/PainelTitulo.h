#pragma once
// The title band at the top of the module's windows: the window's title on a dark gradient,
// optionally with a picture at its left.

#include <QFrame>
#include <QIcon>

class QLabel;

class PainelTitulo : public QFrame {
 public:
  explicit PainelTitulo(const QString& titulo = {}, QWidget* parent = nullptr);
  void setTitulo(const QString& titulo);
  QString titulo() const;
  void setIcone(const QIcon& icone);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_icone;
  QLabel* m_texto;
};
