#pragma once
// Message boxes of the programs without windows: each message goes to standard error as
// "caption: text"; a question takes its default answer (a run without a person answers none).

#include <QTextStream>

#include "base/Mensagem.h"

class MensagensTerminal : public IMensagens {
 public:
  explicit MensagensTerminal(RespostaMensagem respostaPadrao = RespostaMensagem::Nao)
      : m_resposta(respostaPadrao) {}
  RespostaMensagem Mostra(const QString& texto, const QString& titulo, IconeMensagem icone,
                          BotoesMensagem botoes = BotoesMensagem::Ok) override;

 private:
  RespostaMensagem m_resposta;
};
