#pragma once
// For window tests: act on a modal window that the code under test opens and waits for (an input
// box, a message box, a window shown with MostraModal). The action runs inside that window's own
// event loop, as soon as the window is the active modal one.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace testsupport {

// Calls `acao` with the first modal window to open that is not a background of MostraModal.
inline void QuandoAbrirModal(std::function<void(QWidget*)> acao) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, acao] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->inherits("TFrmFundo")) return;
    timer->stop();
    timer->deleteLater();
    acao(modal);
  });
  timer->start();
}

}  // namespace testsupport
