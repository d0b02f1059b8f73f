/*
 * Keeps two kinds of last-in, first-out callback lists, one per record and one for the process,
 * and drains them before exit. run_list serves both: record entries live in pool memory and pass
 * no depth, while global entries are counted and freed one by one.
 */
#include "solvers/reader/exit.h"

#include <cstdlib>

#include "solvers/kel.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"

namespace {
exit_cb* global_top = nullptr;
std::size_t global_depth = 0;

void run_list(exit_cb*& top, std::size_t* depth, std::size_t keep) {
  // Each entry is unlinked before it runs, so a callback that ends the
  // process again cannot run twice.
  while (top && (!depth || *depth > keep)) {
    exit_cb* e = top;
    top = e->next;
    // Lowered before the call, so the count matches the list if fn registers another callback.
    if (depth) --*depth;
    e->fn(e->arg);
    if (depth) std::free(e);
  }
}

void run_global_at_exit() { run_list(global_top, &global_depth, 0); }
}  // namespace

void kel_at_exit(KEL* k, exit_fn fn, void* arg) {
  auto* e = static_cast<exit_cb*>(pool_alloc(k, sizeof(exit_cb)));
  e->fn = fn;
  e->arg = arg;
  e->next = static_cast<exit_cb*>(k->exit_callbacks);
  k->exit_callbacks = e;
}

void at_exit_global(exit_fn fn, void* arg) {
  static bool registered = false;
  if (!registered) {
    // After kel_exit has drained the list, this second run finds it empty.
    std::atexit(run_global_at_exit);
    registered = true;
  }
  auto* e = static_cast<exit_cb*>(kel_malloc(sizeof(exit_cb)));
  *e = {fn, arg, global_top};
  global_top = e;
  ++global_depth;
}

std::size_t exit_global_depth() { return global_depth; }

// With five entries and a depth of 3, the two newest run and are freed.
void exit_global_unwind(std::size_t depth) { run_list(global_top, &global_depth, depth); }

void kel_exit(int code) {
  if (KEL* head = kel_ring) {
    KEL* k = head;
    // The walk ends on returning to head or on a null link.
    do {
      auto* top = static_cast<exit_cb*>(k->exit_callbacks);
      run_list(top, nullptr, 0);
      k->exit_callbacks = nullptr;
      k = k->ring_next;
    } while (k && k != head);
  }
  run_global_at_exit();
  std::exit(code);
}
