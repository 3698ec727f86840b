#pragma once
// A request to end the program from outside: Ctrl-C (SIGINT) or SIGTERM on POSIX systems, Ctrl-C,
// Ctrl-Break or closing the console on Windows.
//
// The embedded database engine installs its own handlers for these signals and shuts every
// connection when one arrives, and a signal that interrupts one of the engine's threads in a
// system call can leave it hung. So the program blocks these signals in every thread before any
// other thread exists (the first thing main() does, before the application object and before the
// database client is loaded) and receives them on a thread of its own, which calls the program's
// handler: the engine never sees them. The handler runs on that thread; it must only set a flag
// or post work to the program's own thread.
//
// Platform-specific code of the module lives in this file and its .cpp only.

#include <functional>

namespace termino {

// Installs the receiver. Call once, at the start of main(), before any thread starts.
// `aoPedir` receives the signal number (SIGINT, SIGTERM; on Windows the console event).
void Instala(std::function<void(int sinal)> aoPedir);

// Whether a request has arrived since Instala (or since the last Esquece).
bool Pedido();
// Forgets an earlier request (a front end that handled it and goes on, as a test does).
void Esquece();

}  // namespace termino
