/*
 * Paints the empty work area's viewport with a diagonal gradient and, when there is room, the
 * application emblem faintly at its centre.
 */
#include "ui/AreaTrabalho.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/Estilo.h"
#include "ui/Imagens.h"

AreaTrabalho::AreaTrabalho(QWidget* parent) : QMdiArea(parent) {
  setObjectName(QStringLiteral("AreaTrabalho"));
  setFrameShape(QFrame::NoFrame);
}

void AreaTrabalho::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QRect r = viewport()->rect();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
  g.setColorAt(1, QColor(0xd5, 0xe0, 0xec));
  p.fillRect(r, g);

  // The side is half the shorter viewport side, at most 260: a 300 x 200 viewport gives 100; under
  // 48 the emblem is skipped.
  const int lado = qMin(260, qMin(r.width(), r.height()) / 2);
  if (lado < 48) return;
  p.setOpacity(0.09);
  const QPixmap emblema = Imagens::Desenho(Imagens::Figura::Aplicacao, lado, devicePixelRatioF());
  p.drawPixmap(r.center() - QPoint(lado / 2, lado / 2), emblema);
}
