// What the signal relay needs from the system: a thread, reads and writes on
// pipe handles, sleeping, signal dispositions and raising a signal.
#pragma once
#include <signal.h>

#include <cstddef>

using relay_thread_fn = void (*)(void* arg);

// Starts a detached thread at the highest priority the process may use.
// Returns 0 on success.
int relay_thread_start(relay_thread_fn fn, void* arg);
// Bytes read or written, or a negative value on failure.
long handle_read(long handle, void* buf, std::size_t n);
long handle_write(long handle, const void* buf, std::size_t n);
void sleep_ms(int ms);
int process_id();

// Signal dispositions. The relay's records carry the sender's signal numbers:
// 2 interrupt, 15 termination, 21 console break (no such signal here; it is
// delivered as the interrupt signal).
int relay_signal(int record_signo);
using sig_disposition = struct sigaction;
// Sets signal sig to ignored / to its default action; *prev receives the
// disposition it had.
void signal_ignore(int sig, sig_disposition* prev);
void signal_default(int sig, sig_disposition* prev);
void signal_set(int sig, const sig_disposition& d);
bool signal_is_ignored(const sig_disposition& d);
// Sends sig to the process. The relay thread blocks every signal, so a
// handler runs on another thread, never on the relay's.
int raise_signal(int sig);
