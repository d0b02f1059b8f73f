#include "platform/interrupt.h"

#include <csignal>

namespace {
struct sigaction previous;
bool installed = false;
}  // namespace

int interrupt_install(interrupt_handler h) {
  struct sigaction sa {};
  sa.sa_handler = h;
  sigemptyset(&sa.sa_mask);
  // No SA_RESETHAND: every interrupt reaches the handler, which counts them;
  // reads and writes it interrupts carry on.
  sa.sa_flags = SA_RESTART;
  struct sigaction old {};
  if (::sigaction(SIGINT, &sa, &old) != 0) return -1;
  if (!installed) previous = old;
  installed = true;
  return 0;
}

void interrupt_restore() {
  if (!installed) return;
  ::sigaction(SIGINT, &previous, nullptr);
  installed = false;
}
