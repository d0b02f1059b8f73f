// Term algebra of the quadratic extraction: sums, scaling, products and
// squares of linear lists, with merging through the dense arrays.
#include "solvers/sort.h"
#include "solvers/transform/qp_work.h"

namespace {

// Keeps the order of the cells. tail receives the last copy, or null for an empty list, so it can
// serve directly as a term's lt.
qcell* copy_list(qp_work* w, const qcell* c, qcell** tail = nullptr) {
  qcell* head = nullptr;
  qcell** at = &head;
  qcell* last = nullptr;
  for (; c; c = c->next) {
    last = new_cell(w, c->coef, c->var);
    *at = last;
    at = &last->next;
  }
  if (tail) *tail = last;
  return head;
}

void scale_list(qcell* c, double s) {
  for (; c; c = c->next) c->coef *= s;
}

// The product of two lists, merged; the shorter side (in variable cells)
// first. Null when a side merges to nothing: the product is then 0.
qproduct* form_product(qp_work* w, qcell* l, qcell* r) {
  int nl, nr;
  // merge_list frees the list it is given, so a shared list must be merged once only; both sides
  // then keep pointing at the same result.
  if (l == r) {
    l = r = merge_list(w, l, &nl);
  } else {
    l = merge_list(w, l, &nl);
    r = merge_list(w, r, &nr);
    if (nr < nl) {
      qcell* t = l;
      l = r;
      r = t;
    }
  }
  if (!l || !r) {
    free_cells(w, l);
    if (r != l) free_cells(w, r);
    return nullptr;
  }
  qproduct* p = new_product(w);
  p->l = l;
  p->r = r;
  return p;
}

// Compares through pointers to cells, because sort_list sorts an array of cell pointers.
int by_var(const void* a, const void* b, void*) {
  int x = (*static_cast<qcell*const*>(a))->var, y = (*static_cast<qcell*const*>(b))->var;
  return x < y ? -1 : x > y;
}

}  // namespace

// Consumes head and builds a new list: the constant first, then variables in order of first
// appearance. For 3x + 2 - 3x + 5 the x cell cancels, leaving the constant 7 and *nvars = 0. count
// must be all zero and ntouched 0 on entry, and both are so again on return.
qcell* merge_list(qp_work* w, qcell* head, int* nvars) {
  double csum = 0;
  for (qcell* c = head; c; c = c->next) {
    if (c->var < 0) {
      csum += c->coef;
      continue;
    }
    int v = c->var;
    if (!w->count[v]) {
      w->count[v] = 1;
      w->dense[v] = c->coef;
      w->touched[w->ntouched++] = v;
    } else {
      w->dense[v] += c->coef;
    }
  }
  free_cells(w, head);
  qcell* out = nullptr;
  qcell** at = &out;
  if (csum != 0) {
    *at = new_cell(w, csum, -1);
    at = &(*at)->next;
  }
  int n = 0;
  for (int i = 0; i < w->ntouched; ++i) {
    int v = w->touched[i];
    w->count[v] = 0;
    if (w->dense[v] == 0) continue;  // a NaN stays
    *at = new_cell(w, w->dense[v], v);
    at = &(*at)->next;
    ++n;
  }
  w->ntouched = 0;
  *nvars = n;
  return out;
}

// Relinks the same cells. sortp has nv entries, so the list must be merged first, with at most one
// cell per variable.
qcell* sort_list(qp_work* w, qcell* head) {
  if (!head || !head->next) return head;
  std::size_t n = 0;
  for (qcell* c = head; c; c = c->next) w->sortp[n++] = c;
  qsortv(w->sortp, n, sizeof(qcell*), by_var, nullptr);
  for (std::size_t i = 0; i + 1 < n; ++i) w->sortp[i]->next = w->sortp[i + 1];
  w->sortp[n - 1]->next = nullptr;
  return w->sortp[0];
}

qterm* term_const(qp_work* w, double c) {
  qterm* t = new_term(w);
  t->lh = t->lt = new_cell(w, c, -1);
  return t;
}

qterm* term_var(qp_work* w, int v) {
  qterm* t = new_term(w);
  t->lh = t->lt = new_cell(w, 1.0, v);
  return t;
}

// Leaves t untouched, so a prepared term can be used repeatedly. A side shared by l and r stays
// shared in the copy, and products that merge to nothing are left out.
qterm* term_copy(qp_work* w, const qterm* t) {
  qterm* c = new_term(w);
  c->lh = copy_list(w, t->lh, &c->lt);
  for (const qproduct* p = t->ph; p; p = p->next) {
    qcell* l = copy_list(w, p->l);
    qcell* r = p->r == p->l ? l : copy_list(w, p->r);
    if (qproduct* q = form_product(w, l, r)) {
      if (c->pt)
        c->pt->next = q;
      else
        c->ph = q;
      c->pt = q;
    }
  }
  return c;
}

// Looks only at the cells as they stand: a list of two constant cells, 2 and 3, does not count
// until merged.
bool lone_const(const qterm* t, double* c) {
  if (t->ph) return false;
  if (!t->lh) {
    *c = 0;
    return true;
  }
  if (t->lh != t->lt || t->lh->var >= 0) return false;
  *c = t->lh->coef;
  return true;
}

void term_scale(qp_work* w, qterm* t, double s) {
  for (qproduct* p = t->ph; p; p = p->next) {
    // Only one side may take the factor. If the sides share a list, scaling by -1 would give
    // (-L)(-L), which is L * L again, so r first gets a copy of its own.
    if (p->r == p->l) p->r = copy_list(w, p->l);
    scale_list(p->l, s);
  }
  scale_list(t->lh, s);
}

// Splices b's chains onto a's tails without merging, so a variable may appear twice in the list. a
// and b must be different terms.
void term_add(qp_work* w, qterm* a, qterm* b) {
  if (b->ph) {
    if (a->pt)
      a->pt->next = b->ph;
    else
      a->ph = b->ph;
    a->pt = b->pt;
  }
  if (b->lh) {
    if (a->lt)
      a->lt->next = b->lh;
    else
      a->lh = b->lh;
    a->lt = b->lt;
  }
  free_term(w, b);
}

qterm* term_mul(qp_work* w, qterm* a, qterm* b) {
  double c;
  if (a->ph && b->ph) {
    drop_term(w, a);
    drop_term(w, b);
    return nullptr;
  }
  if (a->ph || b->ph) {
    qterm* q = a->ph ? a : b;
    qterm* o = a->ph ? b : a;
    if (!lone_const(o, &c)) {
      drop_term(w, a);
      drop_term(w, b);
      return nullptr;
    }
    // The products stay even for a factor of 0; their scaled cells are not removed here.
    term_scale(w, q, c);
    drop_term(w, o);
    return q;
  }
  if (lone_const(a, &c)) {
    term_scale(w, b, c);
    drop_term(w, a);
    return b;
  }
  if (lone_const(b, &c)) {
    term_scale(w, a, c);
    drop_term(w, b);
    return a;
  }
  // Constants stay inside the sides: (x + 1)(y + 2) is kept as one product, not expanded. The
  // lists now belong to form_product, so both records let go of them, and a null result leaves a
  // as the zero term.
  qproduct* p = form_product(w, a->lh, b->lh);
  a->lh = a->lt = nullptr;
  free_term(w, b);
  a->ph = a->pt = p;
  return a;
}

qterm* term_square(qp_work* w, qterm* a) {
  if (a->ph) {
    drop_term(w, a);
    return nullptr;
  }
  double c;
  if (lone_const(a, &c)) {
    if (a->lh) a->lh->coef = c * c;
    return a;
  }
  int n;
  qcell* m = merge_list(w, a->lh, &n);
  a->lh = a->lt = nullptr;
  if (m) {
    qproduct* p = new_product(w);
    // Both sides point at one list, which is how the other functions recognize a square.
    p->l = p->r = m;
    a->ph = a->pt = p;
  }
  return a;
}
