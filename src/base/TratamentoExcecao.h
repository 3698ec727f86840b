#pragma once
// What the application-wide handler does with an exception that no event handler caught: the
// translation rules explain it in one message box, and when the connection to the year's
// database is lost (or the rules ask for it) the caller's reconnection runs (the data module's
// Reconecta), so that the user's next action works again.

#include <exception>
#include <functional>

#include "base/Mensagem.h"
#include "base/TraducaoErros.h"

// Shows the message of `excecao` and runs `reconecta` when the rules ask for a reconnection
// (nothing to reconnect when it is empty). A reconnection that fails with a database error is
// left for the next action to report. Returns what the rules decided.
TraducaoExcecao TrataExcecao(std::exception_ptr excecao, IMensagens& mensagens,
                             const std::function<void()>& reconecta);

// The reads of `TrataErroGravacao` on a separate connection to the year's database (the existence
// test's parameters, the client library of the suite's INI file, else "fbclient.dll"), opened and
// closed inside each read.
ConsultasTrataErro ConsultasDaBase();

// Shows the messages `TrataErroGravacao` gives for the text of a refused post, in order, calling
// `antesDeCada` before each one (the window lets pending messages through). Throws
// FimDaAplicacao after them when the error was a deadlock.
void MostraErroGravacao(const QString& texto, IMensagens& mensagens,
                        const std::function<void()>& antesDeCada = {});

// The text a post error is explained from: the database's or the dataset's message.
QString TextoDoErro(std::exception_ptr excecao);
