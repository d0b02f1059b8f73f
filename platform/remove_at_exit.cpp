#include "platform/remove_at_exit.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct entry {
  entry* next;
  char name[1];
};
// Written only on the main thread, each entry complete before it is linked:
// a signal handler may walk the list at any moment.
entry* volatile pending = nullptr;
pid_t owner = 0;  // a forked child's signals must not remove our files

void remove_pending() {
  while (entry* e = pending) {
    pending = e->next;
    std::remove(e->name);
    std::free(e);
  }
}

// Signals that end the process without running exit handlers: remove the
// files (unlink is safe in a handler), then die of the signal as before.
const int fatal_signals[] = {SIGHUP,  SIGINT, SIGTERM, SIGQUIT, SIGABRT,
                             SIGSEGV, SIGBUS, SIGFPE,  SIGILL};

void on_fatal(int sig) {
  if (::getpid() == owner)
    for (entry* e = pending; e; e = e->next) ::unlink(e->name);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void catch_fatal_signals() {
  for (int sig : fatal_signals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
      continue;  // ignored or taken
    struct sigaction sa {};
    sa.sa_handler = on_fatal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(sig, &sa, nullptr);
  }
}
}  // namespace

void remove_at_exit(const char* path) {
  static bool registered = false;
  if (!registered) {
    std::atexit(remove_pending);
    owner = ::getpid();
    catch_fatal_signals();
    registered = true;
  }
  std::size_t n = std::strlen(path);
  auto* e = static_cast<entry*>(std::malloc(sizeof(entry) + n));
  if (!e) return;
  std::memcpy(e->name, path, n + 1);
  e->next = pending;
  pending = e;
}
