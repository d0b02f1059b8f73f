// The console interrupt signal. The handler runs asynchronously: it may only
// touch async-signal-safe state (atomics, write(2), the optimizer's interrupt
// call, a non-local jump).
#pragma once

using interrupt_handler = void (*)(int);

// Installs h for the interrupt signal and keeps the previous disposition.
// Returns 0 on success.
int interrupt_install(interrupt_handler h);
// Puts back the disposition that interrupt_install replaced.
void interrupt_restore();
