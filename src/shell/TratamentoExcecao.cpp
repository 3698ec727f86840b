/*
 * Translates a classified exception, shows its message if there is one, and reconnects the data
 * module when asked, swallowing an fb::Error from that reconnect.
 */
#include "shell/TratamentoExcecao.h"

#include "platform/Firebird.h"
#include "shell/Tdm.h"

TraducaoExcecao TrataExcecao(std::exception_ptr excecao, IMensagens& mensagens, Tdm* dm) {
  const TraducaoExcecao t = TraduzExcecao(ClassificaExcecao(excecao));
  if (t.mensagem) mensagens.Mostra(t.mensagem->texto, t.mensagem->titulo, t.mensagem->icone);
  if (t.reconecta && dm) {
    try {
      dm->Reconecta();
    } catch (const fb::Error&) {
      // Still no connection: the next operation reports it again.
    }
  }
  return t;
}
