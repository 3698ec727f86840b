#pragma once
// The text buttons of the mapping screens and lookup lists, named for the tests and the browse
// and edit states.

#include <QToolButton>

inline QToolButton* BotaoTexto(const QString& nome, const QString& texto, QWidget* parent,
                               int largura = 90) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nome);
  b->setText(texto);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setMinimumWidth(largura);
  return b;
}
