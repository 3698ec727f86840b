#pragma once
// Message boxes of the desktop module: the core's questions and notices as QMessageBox.

#include <QPointer>
#include <QWidget>

#include "base/Mensagem.h"

class MensagensQt : public IMensagens {
 public:
  explicit MensagensQt(QWidget* dono = nullptr) : m_dono(dono) {}
  RespostaMensagem Mostra(const QString& texto, const QString& titulo, IconeMensagem icone,
                          BotoesMensagem botoes = BotoesMensagem::Ok) override;

  // The system's texts use a carriage return as line break; a message box wants a line feed.
  static QString TextoParaTela(const QString& texto);

 private:
  QPointer<QWidget> m_dono;
};
