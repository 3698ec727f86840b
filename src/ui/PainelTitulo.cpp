/*
 * Builds the title band as a frame holding a hidden picture label and a bold, enlarged white title
 * label in a horizontal layout, and paints the gradient background itself before QFrame draws its
 * frame.
 */
#include "ui/PainelTitulo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "ui/Estilo.h"

PainelTitulo::PainelTitulo(const QString& titulo, QWidget* parent)
    : QFrame(parent), m_icone(new QLabel(this)), m_texto(new QLabel(titulo, this)) {
  setObjectName(QStringLiteral("pnlTitulo"));
  setMinimumHeight(40);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 6, 12, 6);
  layout->setSpacing(10);
  // The picture stays hidden until setIcone receives a non-null icon, so a band without one has no
  // empty gap at the left.
  m_icone->setVisible(false);
  layout->addWidget(m_icone);
  QFont fonte = m_texto->font();
  fonte.setBold(true);
  fonte.setPointSizeF(fonte.pointSizeF() * 1.15);
  m_texto->setFont(fonte);
  // A transparent background lets the painted gradient show through the label.
  m_texto->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  layout->addWidget(m_texto, 1);
}

void PainelTitulo::setTitulo(const QString& titulo) { m_texto->setText(titulo); }

QString PainelTitulo::titulo() const { return m_texto->text(); }

void PainelTitulo::setIcone(const QIcon& icone) {
  m_icone->setPixmap(icone.pixmap(24, 24));
  m_icone->setVisible(!icone.isNull());
}

void PainelTitulo::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Horizontal gradient from dark blue at the left edge to blue at the right, with a gold line on
  // the bottom pixel row.
  QLinearGradient g(0, 0, width(), 0);
  g.setColorAt(0, Estilo::kAzulEscuro);
  g.setColorAt(1, Estilo::kAzul);
  p.fillRect(rect(), g);
  p.setPen(Estilo::kDourado);
  p.drawLine(0, height() - 1, width(), height() - 1);
  // The frame is drawn after the fill so it stays visible over the gradient.
  QFrame::paintEvent(event);
}
