// The signal relay: when the modeling system names a pipe pair in SW_sigpipe,
// a thread forwards the signal records it sends into this process.
#pragma once

using break_fn = void (*)(int signo, void* arg);

// Starts the relay when SW_sigpipe names two non-zero handles ("h1,h2" or
// "h1,h2,x"). Called once, by the first jac0dim.
void sigrelay_start();

// Where the relay finds the break routine and its argument. A break routine
// found there is called once, for an interrupt, and then cleared. The default
// slots are the relay's own (both null); null arguments return to them.
void sigrelay_break_slots(break_fn* routine, void** arg);
