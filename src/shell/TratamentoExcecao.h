#pragma once
// What the application-wide handler does with an exception that no event handler caught: the
// translation rules explain it in one message box, and when the connection to the year's
// database is lost (or the rules ask for it) the data module reconnects, so that the user's next
// action works again.

#include <exception>

#include "shell/Mensagem.h"
#include "shell/TraducaoErros.h"

class Tdm;

// Shows the message of `excecao` and reconnects `dm` when asked (nothing to reconnect without a
// data module). A reconnect that fails is left for the next action to report. Returns what the
// rules decided.
TraducaoExcecao TrataExcecao(std::exception_ptr excecao, IMensagens& mensagens, Tdm* dm);
