/*
 * Receives signal records from a pipe on a thread of its own, acts on them and writes each one
 * back on a second pipe. sigrelay_start takes both handles from the environment and starts
 * relay_loop, which runs until a read fails. An interrupt goes to the break routine found through
 * routine_slot, or to the signal's earlier disposition when there is none.
 */
#include "solvers/reader/sigrelay.h"

#include <cstdint>
#include <cstdlib>

#include "platform/relay_os.h"

namespace {
break_fn own_routine = nullptr;
void* own_arg = nullptr;
break_fn* routine_slot = &own_routine;
void** arg_slot = &own_arg;

struct pipe_pair {
  long in, out;
};
pipe_pair pipes;

// Record as the modeling system writes it: three 32-bit ints.
struct sig_record {
  std::int32_t signo;
  std::int32_t target;
  std::int32_t handled;
};
static_assert(sizeof(sig_record) == 12);

bool read_record(long h, sig_record* r) {
  auto* p = reinterpret_cast<char*>(r);
  std::size_t got = 0;
  // A pipe may deliver fewer bytes than asked, so reading goes on until the record is full; a
  // partial one at the end is dropped.
  while (got < sizeof *r) {
    long n = handle_read(h, p + got, sizeof *r - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

void put(const sig_record& r) { handle_write(pipes.out, &r, sizeof r); }

// Returns true when the signal is to be raised here.
bool take_interrupt(int sig, int signo) {
  sig_disposition prev;
  // Setting a disposition is how the old one is learned; a signal that was already ignored stays
  // ignored.
  signal_ignore(sig, &prev);
  if (signal_is_ignored(prev)) return false;
  if (break_fn b = *routine_slot) {
    *routine_slot = nullptr;  // used once
    b(signo, *arg_slot);
  } else {
    signal_set(sig, prev);
  }
  return true;
}

// An ignored signal is left on its default action, so that the raise in relay_loop takes effect;
// any other disposition is put back.
void take_terminate(int sig) {
  sig_disposition prev;
  signal_default(sig, &prev);
  if (!signal_is_ignored(prev)) signal_set(sig, prev);
}

void relay_loop(void*) {
  sig_record r;
  for (;;) {
    r.target = 0;
    if (!read_record(pipes.in, &r)) return;
    // A record for another process matches no case below and is passed on with signo 0.
    if (r.target > 0 && r.target != process_id()) r.signo = 0;
    int signo = r.signo;
    bool handled = false;
    if (signo == 2 || signo == 21) {
      handled = take_interrupt(relay_signal(signo), signo);
    } else if (signo == 15) {
      take_terminate(relay_signal(signo));
      handled = true;
    }
    if (!handled) {
      put(r);
    } else {
      ++r.handled;
      if (r.target >= 0) r.signo = 0;
      // The reply goes out before the raise, which may end the process.
      put(r);
      raise_signal(relay_signal(signo));
    }
    sleep_ms(50);
  }
}

// Unsigned decimal at s; *s advances past it.
unsigned long number(const char*& s) {
  unsigned long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) v = v * 10 + static_cast<unsigned long>(*s - '0');
  return v;
}
}  // namespace

void sigrelay_break_slots(break_fn* routine, void** arg) {
  routine_slot = routine ? routine : &own_routine;
  arg_slot = arg ? arg : &own_arg;
}

void sigrelay_start() {
  const char* s = std::getenv("SW_sigpipe");
  if (!s) return;
  unsigned long h1 = number(s);
  if (!h1 || *s != ',') return;
  ++s;
  unsigned long h2 = number(s);
  if (!h2) return;
  if (*s == ',') {
    ++s;
    number(s);
  }
  pipes = {static_cast<long>(h1), static_cast<long>(h2)};
  relay_thread_start(relay_loop, nullptr);
}
