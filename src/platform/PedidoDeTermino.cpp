#include "platform/PedidoDeTermino.h"

#include <atomic>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#endif

namespace termino {

namespace {

std::atomic_bool g_pedido{false};
std::mutex g_mutex;
std::function<void(int)> g_aoPedir;

void recebe(int sinal) {
  g_pedido = true;
  std::function<void(int)> f;
  {
    std::lock_guard<std::mutex> l(g_mutex);
    f = g_aoPedir;
  }
  if (f) f(sinal);
}

#ifdef _WIN32
BOOL WINAPI aoEventoDoConsole(DWORD evento) {
  switch (evento) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      // Windows calls this on a thread of its own.
      recebe(int(evento));
      return TRUE;
    default:
      return FALSE;
  }
}
#endif

}  // namespace

void Instala(std::function<void(int)> aoPedir) {
  {
    std::lock_guard<std::mutex> l(g_mutex);
    const bool primeira = !g_aoPedir;
    g_aoPedir = std::move(aoPedir);
    if (!primeira) return;
  }
#ifdef _WIN32
  SetConsoleCtrlHandler(aoEventoDoConsole, TRUE);
#else
  // Blocked here, in the only thread there is: every thread started later (the engine's, the
  // application's) inherits the mask; only the receiver below takes them.
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  // A signal ignored by inheritance (a shell starts background commands ignoring SIGINT) would be
  // dropped before the receiver could take it: both are received whatever the parent set.
  for (int sinal : {SIGINT, SIGTERM}) {
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
  }
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  std::thread([sinais] {
    for (;;) {
      int sinal = 0;
      if (sigwait(&sinais, &sinal) != 0) continue;
      recebe(sinal);
    }
  }).detach();
#endif
}

bool Pedido() { return g_pedido; }

void Esquece() { g_pedido = false; }

}  // namespace termino
