// The library's exit routine and the callbacks it runs before the process ends.
#pragma once
#include <cstddef>

struct KEL;

using exit_fn = void (*)(void* arg);

struct exit_cb {
  exit_fn fn;
  void* arg;
  exit_cb* next;
};

// Per problem record; the entry lives in the record's memory.
void kel_at_exit(KEL* k, exit_fn fn, void* arg);
// Process-wide stack, run last registered first by kel_exit and also at a
// normal process exit.
void at_exit_global(exit_fn fn, void* arg);
// Depth of the process-wide stack, and running (and dropping) the callbacks
// registered since a given depth.
std::size_t exit_global_depth();
void exit_global_unwind(std::size_t depth);

// Runs the callbacks of every record in the ring, then the process-wide ones,
// then ends the process with code.
[[noreturn]] void kel_exit(int code);
