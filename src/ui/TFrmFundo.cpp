#include "ui/TFrmFundo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "base/Mensagem.h"
#include "ui/Estilo.h"

TFrmFundo::TFrmFundo(int numero, QDialog* alvo, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_numero(numero), m_alvo(alvo) {
  setObjectName(numero == 1 ? QStringLiteral("TFrmFundo")
                            : QStringLiteral("TFrmFundo%1").arg(numero));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Estilo::kFundoModal);
  setPalette(p);
  setWindowOpacity(Estilo::kOpacidadeFundoModal / 255.0);

  // The desktop's work area; the whole screen when the work area cannot be read.
  QScreen* tela = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (tela) {
    const QRect area = tela->availableGeometry();
    setGeometry(area.isValid() && !area.isEmpty() ? area : tela->geometry());
  }

  // Backgrounds 1 to 3 wait 100 ms before showing the window in front, 4 and 5 wait 50 ms.
  m_timer.setSingleShot(true);
  m_timer.setInterval(numero <= 3 ? 100 : 50);
  connect(&m_timer, &QTimer::timeout, this, &TFrmFundo::MostraAlvo);
}

void TFrmFundo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) m_timer.start();
}

void TFrmFundo::MostraAlvo() {
  m_timer.stop();
  int resultado = QDialog::Rejected;
  if (m_alvo) {
    try {
      // The window in front stays above the background.
      m_alvo->winId();
      if (QWindow* janela = m_alvo->windowHandle()) janela->setTransientParent(windowHandle());
      resultado = m_alvo->exec();
    } catch (const FimDaAplicacao&) {
      done(QDialog::Rejected);
      throw;
    } catch (...) {
      // An error while showing the window closes it and the background, without a message.
      if (m_alvo) m_alvo->hide();
      resultado = QDialog::Rejected;
    }
  }
  done(resultado);
}
