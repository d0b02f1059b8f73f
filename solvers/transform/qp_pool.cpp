// Record pools of the quadratic extraction.
#include <cstdlib>

#include "solvers/reader/mem.h"
#include "solvers/transform/qp_work.h"

namespace {

constexpr std::size_t chunk_bytes = 65536;
// Rounded to 8 so that the first record after the chunk header is aligned like the later ones.
constexpr std::size_t header_bytes = (sizeof(qp_pool::chunk) + 7) & ~std::size_t{7};

// Moves to the next chunk when n bytes no longer fit, leaving the rest of the old one unused.
// After a rewind cur is null and the walk restarts at first, so memory is requested only past the
// end of the chain.
void* carve(qp_pool* p, std::size_t n) {
  n = (n + 7) & ~std::size_t{7};
  if (static_cast<std::size_t>(p->end - p->next) < n) {
    qp_pool::chunk* c = p->cur ? p->cur->next : p->first;
    if (!c) {
      c = static_cast<qp_pool::chunk*>(kel_malloc(chunk_bytes));
      c->prev = p->cur;
      c->next = nullptr;
      if (p->cur)
        p->cur->next = c;
      else
        p->first = c;
    }
    p->cur = c;
    p->next = reinterpret_cast<char*>(c) + header_bytes;
    p->end = reinterpret_cast<char*>(c) + chunk_bytes;
  }
  void* r = p->next;
  p->next += n;
  return r;
}

// The record comes back with whatever it held before; the caller must set its fields.
template <class T>
T* take(qp_pool* p, T*& free_list) {
  if (T* t = free_list) {
    free_list = t->next;
    return t;
  }
  return static_cast<T*>(carve(p, sizeof(T)));
}

template <class T>
void give(T*& free_list, T* t) {
  t->next = free_list;
  free_list = t;
}

}  // namespace

// The free lists are dropped because their records lie in space that will be carved again. Keeping
// them would hand out the same bytes twice.
void pool_rewind(qp_pool* p) {
  p->cur = nullptr;
  p->next = p->end = nullptr;
  p->free_cells = nullptr;
  p->free_products = nullptr;
  p->free_terms = nullptr;
  p->free_cursors = nullptr;
  p->free_mirrors = nullptr;
}

void pool_release(qp_pool* p) {
  for (qp_pool::chunk* c = p->first; c;) {
    qp_pool::chunk* next = c->next;
    std::free(c);
    c = next;
  }
  *p = qp_pool{};
}

qcell* new_cell(qp_work* w, double coef, int var) {
  qcell* c = take(w->cur, w->cur->free_cells);
  *c = qcell{coef, nullptr, var};
  return c;
}

qproduct* new_product(qp_work* w) {
  qproduct* p = take(w->cur, w->cur->free_products);
  *p = qproduct{};
  return p;
}

qcursor* new_cursor(qp_work* w) { return take(w->cur, w->cur->free_cursors); }
qmirror* new_mirror(qp_work* w) { return take(w->cur, w->cur->free_mirrors); }

// Terms have no `next`; their free list runs through `ph`.
qterm* new_term(qp_work* w) {
  qterm* t = w->cur->free_terms;
  if (t)
    w->cur->free_terms = reinterpret_cast<qterm*>(t->ph);
  else
    t = static_cast<qterm*>(carve(w->cur, sizeof(qterm)));
  *t = qterm{};
  return t;
}

void free_term(qp_work* w, qterm* t) {
  t->ph = reinterpret_cast<qproduct*>(w->cur->free_terms);
  w->cur->free_terms = t;
}

// Splices the whole chain in front of the free list, so the cells after head must belong to the
// caller too.
void free_cells(qp_work* w, qcell* head) {
  if (!head) return;
  qcell* tail = head;
  while (tail->next) tail = tail->next;
  tail->next = w->cur->free_cells;
  w->cur->free_cells = head;
}

void free_product(qp_work* w, qproduct* p) { give(w->cur->free_products, p); }
void free_cursor(qp_work* w, qcursor* c) { give(w->cur->free_cursors, c); }
void free_mirror(qp_work* w, qmirror* m) { give(w->cur->free_mirrors, m); }

void drop_term(qp_work* w, qterm* t) {
  if (!t) return;
  for (qproduct* p = t->ph; p;) {
    qproduct* next = p->next;
    free_cells(w, p->l);
    // A square shares one list between both sides. Freeing it twice would tie the free list into a
    // loop.
    if (p->r != p->l) free_cells(w, p->r);
    free_product(w, p);
    p = next;
  }
  free_cells(w, t->lh);
  free_term(w, t);
}
