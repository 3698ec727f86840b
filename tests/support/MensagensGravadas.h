#pragma once
// A message-box front end for tests: records every message and answers from a script.

#include <QList>
#include <QString>

#include "base/Mensagem.h"

namespace testsupport {

struct MensagemGravada {
  QString texto;
  QString titulo;
  IconeMensagem icone;
  BotoesMensagem botoes;
};

class MensagensGravadas : public IMensagens {
 public:
  RespostaMensagem Mostra(const QString& texto, const QString& titulo, IconeMensagem icone,
                          BotoesMensagem botoes) override {
    mensagens.append({texto, titulo, icone, botoes});
    return respostas.isEmpty() ? RespostaMensagem::Ok : respostas.takeFirst();
  }
  QList<MensagemGravada> mensagens;
  QList<RespostaMensagem> respostas;  // answers to questions, in order; Ok when none is left
};

}  // namespace testsupport
