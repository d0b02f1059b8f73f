// Releases a problem record and all its remembered memory. The system itself
// never does (a record lives until the process ends); programs that read
// many problems in one process, the reader's benchmark and fuzz target, do.
#pragma once
#include <cstdlib>

#include "solvers/kel.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/kel_alloc.h"

inline void kel_free(KEL* k) {
  expr_abandon(k);  // left by a read that a fault ended
  for (void** b = k->mem.block; b;) {
    const int used = b == k->mem.block ? k->mem.used : 32;
    for (int i = 1; i < used; ++i) std::free(b[i]);
    void** prev = static_cast<void**>(b[0]);
    std::free(b);
    b = prev;
  }
  if (k->ring_next == k) {
    kel_ring = nullptr;
  } else {
    k->ring_prev->ring_next = k->ring_next;
    k->ring_next->ring_prev = k->ring_prev;
    if (kel_ring == k) kel_ring = k->ring_next;
  }
  if (cur_KEL == k) cur_KEL = nullptr;
  std::free(k);
}
