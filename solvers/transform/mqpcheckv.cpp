// mqpcheckv: selects the expression, walks it, separates the linear part and
// the constant, assembles the Hessian and updates the problem record.
#include "solvers/transform/mqpcheckv.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "solvers/avl.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/objrep.h"
#include "solvers/transform/qp_work.h"

namespace {

// The code of an extracted row: return constant slot -1, which holds 0.
int neutral_code[2] = {ec_return, -1};

int by_address(const void* a, const void* b, void*) { return a < b ? -1 : a > b; }

// Array sizes are fixed here from the problem's counts, and the workspace is then reused by every
// later call that passes it.
qp_work* create_work(KEL* k) {
  auto* w = static_cast<qp_work*>(kel_malloc(sizeof(qp_work)));
  new (w) qp_work{};
  w->k = k;
  int nv = k->var_count > k->var_total_base ? k->var_count : k->var_total_base;
  w->nv = nv;
  w->slot_base = k->var_total;
  std::int64_t slots = k->slot_bytes / 8 - k->var_total;
  w->nslots = static_cast<int>(slots > 0 ? slots : 0) + 1;
  std::size_t n = static_cast<std::size_t>(nv);
  std::size_t bytes = n * sizeof(double) + 3 * n * sizeof(int) +
                      (3 * n + static_cast<std::size_t>(w->nslots)) * sizeof(void*);
  // One zeroed block serves all the arrays, laid out as doubles, pointers, then ints, so each is
  // aligned without padding. Freeing dense frees them all.
  char* b = static_cast<char*>(kel_malloc(bytes + 8));
  std::memset(b, 0, bytes + 8);
  w->dense = reinterpret_cast<double*>(b);
  w->cursors = reinterpret_cast<qcursor**>(w->dense + n);
  w->mirrors = reinterpret_cast<qmirror**>(w->cursors + n);
  w->sortp = reinterpret_cast<qcell**>(w->mirrors + n);
  w->slots = reinterpret_cast<qterm**>(w->sortp + n);
  w->count = reinterpret_cast<int*>(w->slots + w->nslots);
  w->touched = w->count + n;
  w->mark = w->touched + n;
  // The extra element keeps the size above zero when there are no defined variables.
  std::size_t np = static_cast<std::size_t>(k->cexp_count + k->cexp1_count) + 1;
  w->prepared = static_cast<qterm**>(kel_malloc(np * sizeof(qterm*)));
  std::memset(w->prepared, 0, np * sizeof(qterm*));
  w->set = avl_create(by_address, nullptr);
  return w;
}

// What one call works on.
struct target {
  expr_rec* e;
  grad_term** lin;  // the row's linear part, or null
  objrep_rec* rep;  // replaced objective
  int con;          // constraint's current number, or -1
  bool obj_group;
};

// Expressions are indexed by file number, while con_grad follows the current numbering. A replaced
// objective is therefore read through con_grad0, which keeps the file order, with the file number
// in its record.
target select(KEL* k, int co) {
  target t{nullptr, nullptr, nullptr, -1, false};
  if (co >= 0) {
    if ((t.rep = objrep_of(k, co))) {
      t.e = &k->con_expr[t.rep->con];
      grad_term** g = k->con_grad0 ? k->con_grad0 : k->con_grad;
      t.lin = g ? &g[t.rep->con] : nullptr;
    } else {
      t.e = &k->obj_expr[co];
      t.lin = k->obj_grad ? &k->obj_grad[co] : nullptr;
      t.obj_group = true;
    }
  } else {
    // co = -1 gives constraint 0, co = -2 constraint 1.
    t.con = -1 - co;
    int file = k->con_map ? k->con_map[t.con] : t.con;
    t.e = &k->con_expr[file];
    t.lin = k->con_grad ? &k->con_grad[t.con] : nullptr;
  }
  return t;
}

// Linear coefficients gathered for the row. count: 1 the row has a cell,
// 2 it has none yet, 3 the row's first cell has been written.
void lin_add(qp_work* w, int v, double a) {
  if (!w->count[v]) {
    w->count[v] = 2;
    w->dense[v] = a;
    // Each variable is listed once, so store_row can reset just the entries this row used.
    w->touched[w->ntouched++] = v;
  } else {
    w->dense[v] += a;
  }
}

// Must run before any lin_add, so that variables with a cell are marked 1 and not 2. Repeated
// cells of one variable are summed.
void load_row(qp_work* w, grad_term* g) {
  for (; g; g = g->next) {
    int v = g->varno;
    if (v < 0 || v >= w->nv) continue;
    if (!w->count[v]) {
      w->count[v] = 1;
      w->dense[v] = g->coef;
      w->touched[w->ntouched++] = v;
    } else {
      w->dense[v] += g->coef;
    }
  }
}

// Writes the gathered coefficients back into the row's cells; a variable the
// row has no cell for gets one, so no linear term is lost.
void store_row(qp_work* w, grad_term** head) {
  grad_term** at = head;
  for (grad_term* g = *head; g; at = &g->next, g = g->next) {
    int v = g->varno;
    if (v < 0 || v >= w->nv) continue;
    // The first cell takes the whole sum and repeats become 0: cells 2 and 3 of one variable end
    // as 5 and 0, so the row's value is unchanged.
    g->coef = w->count[v] == 3 ? 0 : w->dense[v];
    w->count[v] = 3;
  }
  for (int i = 0; i < w->ntouched; ++i) {
    int v = w->touched[i];
    // Variables still marked 2 found no cell above. Their new cells go to the end of the list, so
    // the row may no longer be in column order.
    if (w->count[v] == 2 && w->dense[v] != 0) {
      auto* g = static_cast<grad_term*>(pool_alloc(w->k, sizeof(grad_term)));
      *g = grad_term{w->dense[v], nullptr, v};
      *at = g;
      at = &g->next;
    }
    // Marks must be back at 0 before the next row is gathered.
    w->count[v] = 0;
  }
  w->ntouched = 0;
}

// Looks at the first cell only, where a negative var marks the constant. *a is left alone when
// there is none, so callers set it to 0 beforehand.
qcell* split_constant(qp_work* w, qcell* l, double* a, bool* had) {
  *had = l && l->var < 0;
  if (!*had) return l;
  *a = l->coef;
  qcell* rest = l->next;
  l->next = nullptr;
  free_cells(w, l);
  return rest;
}

// Moves the term's constant into the result and, with head, its linear part
// (including the linear pieces of products with constants) into the row.
// Leaves the products constant-free and sorted by variable.
double separate(qp_work* w, qterm* t, grad_term** head) {
  // Without head the linear terms are discarded and the row stays as it is, but the products are
  // still stripped, as qp_hessian needs them in that form for a mere count too.
  int nvars;
  t->lh = merge_list(w, t->lh, &nvars);
  t->lt = nullptr;
  if (head) load_row(w, *head);
  double c = 0;
  const qcell* x = t->lh;
  if (x && x->var < 0) c = x->coef, x = x->next;
  if (head)
    for (; x; x = x->next) lin_add(w, x->var, x->coef);
  free_cells(w, t->lh);
  t->lh = nullptr;

  qproduct** at = &t->ph;
  qproduct* last = nullptr;
  while (qproduct* p = *at) {
    // A square uses one list for both factors; it must be split, sorted and freed once.
    const bool same = p->l == p->r;
    double a = 0, b = 0;
    bool ha, hb;
    qcell* l = split_constant(w, p->l, &a, &ha);
    qcell* r = l;
    if (same)
      b = a, hb = ha;
    else
      r = split_constant(w, p->r, &b, &hb);
    // Expands (l + a)(r + b). For (x + 2)(y + 3), 6 joins the constant, 2y and 3x go to the row
    // and x*y stays. For (x + 3) squared both loops below add 3x, giving 6x.
    if (ha && hb) c += a * b;
    if (head) {
      if (a != 0)
        for (const qcell* q = r; q; q = q->next) lin_add(w, q->var, a * q->coef);
      if (b != 0)
        for (const qcell* q = l; q; q = q->next) lin_add(w, q->var, b * q->coef);
    }
    l = sort_list(w, l);
    r = same ? l : sort_list(w, r);
    // A factor that was only a constant leaves nothing quadratic, so the product is unlinked. at
    // stays put, since it already points at the next product.
    if (!l || !r) {
      free_cells(w, l);
      if (r != l) free_cells(w, r);
      *at = p->next;
      free_product(w, p);
      continue;
    }
    p->l = l;
    p->r = r;
    last = p;
    at = &p->next;
  }
  // The tail pointer is reset because the old last product may have been dropped; it is null when
  // none is left.
  t->pt = last;
  if (head) store_row(w, head);
  return c;
}

// The value of a replaced objective is computed from the expression as read, so it needs the
// linear terms as read too. store_row is about to overwrite those, hence this copy.
void save_linear(KEL* k, objrep_rec* rep, const grad_term* g) {
  grad_term** at = &rep->saved;
  for (; g; g = g->next) {
    if (g->coef == 0) continue;
    auto* s = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
    *s = grad_term{g->coef, nullptr, g->varno};
    *at = s;
    at = &s->next;
  }
  // Other objectives replaced through the same constraint evaluate it alike.
  for (int i = 0; i < k->obj_count; ++i)
    if (objrep_rec* r = objrep_of(k, i); r && r->con == rep->con && !r->has_saved) {
      r->saved = rep->saved;
      r->has_saved = true;
    }
}

void update_record(KEL* k, const target& t, int co, double c, qpform* f) {
  if (t.con >= 0) {
    // The constant moves to the other side: body + 4 <= 10 becomes body <= 6. Infinite bounds stay
    // as they are.
    if (c != 0) {
      double* lo = k->con_upper ? &k->con_bounds[t.con] : &k->con_bounds[2 * t.con];
      double* up = k->con_upper ? &k->con_upper[t.con] : lo + 1;
      if (*lo > -HUGE_VAL) *lo -= c;
      if (*up < HUGE_VAL) *up -= c;
    }
  } else if (!t.rep) {
    k->obj_constant[co] = c;
  } else {
    // The extracted pieces describe the constraint's body, while the objective is factor * body +
    // k. Hessian, linear part and constant are all scaled: factor -2, c = 3 and k = 10 give the
    // constant 4.
    const double fac = t.rep->factor;
    if (fac != 1 && f)
      for (int i = 0; i < f->nnz; ++i) f->vals[i] *= fac;
    // Copied from the constraint's row, so separate must have stored the gathered coefficients
    // there first.
    grad_term** at = &k->obj_grad[co];
    *at = nullptr;
    for (const grad_term* g = t.lin ? *t.lin : nullptr; g; g = g->next) {
      auto* n = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
      *n = grad_term{fac * g->coef, nullptr, g->varno};
      *at = n;
      at = &n->next;
    }
    k->obj_constant[co] = c * fac + t.rep->k;
  }
  // The pieces now live in the record; keeping the old code would count them twice. A later call
  // on this expression sees a constant and returns 0.
  t.e->code = neutral_code;
}

}  // namespace

std::int64_t mqpcheckv(int co, qpform** form, qp_work** ws) {
  KEL* k = kel_check("mqpcheckv", 2);
  if (form) *form = nullptr;
  // With 3 constraints the valid negative values are -1 to -3.
  if (co >= k->obj_count || co < -k->con_count) return -3;
  target t = select(k, co);
  if (!t.e->code || expr_const_slot(t.e->code) != 0) return 0;
  // remove_variable clears the inverse, so it is remade here if needed.
  if (k->var_map && !k->var_map_inverse) make_var_map_inverse(k);

  qp_work* w = *ws;
  if (!w) w = *ws = create_work(k);
  // Terms from the previous call die here; what is in the keep pool survives until release.
  pool_rewind(&w->call);
  w->cur = &w->call;
  w->zero_div = 0;
  qp_prepare_shared(w, t.obj_group);
  int first = t.e->cexp1_first, n1 = t.e->cexp1_count;
  // A range outside the table is treated as empty.
  if (first < 0 || n1 < 0 || first + n1 > k->cexp1_count) first = n1 = 0;
  qp_prepare_private(w, first, n1);

  qterm* term = qp_walk(w, t.e->code);
  // This test comes first, so a row that is not quadratic gives -1 even when a division by 0 was
  // also met. Both returns precede the first change to the row.
  if (!term) return -1;
  if (w->zero_div) return -2;

  const bool destructive = form != nullptr;
  // has_saved keeps a second extraction from replacing the terms as read with rewritten ones.
  if (destructive && t.rep && !t.rep->has_saved) save_linear(k, t.rep, t.lin ? *t.lin : nullptr);
  double c = separate(w, term, destructive ? t.lin : nullptr);
  // The Hessian must exist before update_record, which scales its values for a replaced objective.
  std::int64_t n = qp_hessian(w, term, form);
  if (destructive) update_record(k, t, co, c, *form);
  return n;
}

void mqpcheckv_release(qp_work** ws) {
  qp_work* w = *ws;
  if (!w) return;
  pool_release(&w->call);
  pool_release(&w->keep);
  avl_free(w->set);
  std::free(w->prepared);
  std::free(w->dense);
  // The object was built by placement new in malloc memory, so its destructor is called by hand
  // before the memory is freed.
  w->~qp_work();
  std::free(w);
  *ws = nullptr;
}
