#include "ui/PainelTitulo.h"

PainelTitulo::PainelTitulo(const QString& titulo, QWidget* parent) : QLabel(titulo, parent) {
  setObjectName(QStringLiteral("pTitulo"));
  setMinimumHeight(34);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setStyleSheet(QStringLiteral(
      "QLabel#pTitulo { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3d7a, "
      "stop:1 #3c6fb6); color: white; font-size: 15px; font-weight: bold; padding: 4px 10px; }"));
}
