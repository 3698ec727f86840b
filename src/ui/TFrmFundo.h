#pragma once
// The background behind a modal window: a borderless dark window over the whole work area that
// darkens the desktop while the window in front of it is open. Used by MostraModal only.

#include <QDialog>
#include <QPointer>
#include <QTimer>

class TFrmFundo : public QDialog {
  Q_OBJECT

 public:
  // `numero` is 1 to 5: the backgrounds of nested modal windows.
  TFrmFundo(int numero, QDialog* alvo, QWidget* parent = nullptr);
  int numero() const { return m_numero; }
  QDialog* alvo() const { return m_alvo; }

  // Nobody closes the background but the window in front of it.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MostraAlvo();

  int m_numero;
  QPointer<QDialog> m_alvo;
  QTimer m_timer;
};
