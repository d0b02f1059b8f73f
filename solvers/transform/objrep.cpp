// The replacement pass and obj_adj.
#include "solvers/transform/objrep.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "solvers/output/write_sol.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/con_grad.h"

namespace {

// Bits of reader_flags that permit replacement through an inequality and through an equality;
// together they are the 0x30000 tested by post_read_adjust.
constexpr int objrep_ineq = 0x10000;
constexpr int objrep_eq = 0x20000;

// Bounds come as two arrays or, when upper is null, as pairs in one: index 3 then has its lower
// bound at 6 and its upper at 7.
double* lower_of(double* a, const double* upper, int i) { return upper ? &a[i] : &a[2 * i]; }
double* upper_of(double* a, double* upper, int i) { return upper ? &upper[i] : &a[2 * i + 1]; }

int list_length(const grad_term* g) {
  int n = 0;
  for (; g; g = g->next) ++n;
  return n;
}

grad_term* find_cell(grad_term* g, int v) {
  for (; g; g = g->next)
    if (g->varno == v) return g;
  return nullptr;
}

// Drops element from out of [0, end): from = 1, end = 4 moves elements 2 and 3 to 1 and 2. The
// last slot keeps its old value, so callers that need a filler write it themselves. A null array
// is skipped.
template <class T>
void shift_down(T* a, int from, int end) {
  if (a && from + 1 < end)
    std::memmove(a + from, a + from + 1, sizeof(T) * static_cast<std::size_t>(end - from - 1));
}

// Bounds after position j move down by one: separate arrays, or pairs.
void shift_bounds(double* lo, double* up, int j, int old) {
  if (up) {
    shift_down(lo, j, old);
    shift_down(up, j, old);
  } else if (j + 1 < old) {
    std::memmove(lo + 2 * j, lo + 2 * j + 2, sizeof(double) * 2 * std::size_t(old - j - 1));
  }
}

// Removes constraint j (current number) from the arrays indexed by it.
void remove_constraint(KEL* k, int j) {
  const int old = k->con_count;
  --k->con_count;
  if (--k->jac_row_end > k->con_count) k->jac_row_end = k->con_count;
  // Removing the last constraint changes no other number, so no map is needed. Otherwise the map
  // must be made before con_grad is shifted, because that is when con_grad0 gets its own copy of
  // the heads.
  if (!k->con_map && j < old - 1) make_index_map(k, 1);
  if (k->con_map) {
    // The map and con_grad also cover the extra suffix entries; the arrays shifted up to old hold
    // constraints only.
    const int total = k->orig_con_count + k->suffix_extra[1];
    shift_down(k->con_map, j, total);
    k->con_map[total - 1] = -1;
    shift_down(k->con_grad, j, total);
    k->con_grad[total - 1] = nullptr;
    shift_down(k->con_cvar, j, old);
    shift_down(k->dual_start, j, old);
    shift_down(k->has_dual_start, j, old);
  }
  shift_bounds(k->con_bounds, k->con_upper, j, old);
}

// Removes variable v (current number m) from the arrays indexed by it.
void remove_variable(KEL* k, int m) {
  const int old = k->var_count;
  --k->var_count;
  if (k->con_cvar)
    for (int i = 0; i < k->con_count; ++i)
      if (k->con_cvar[i] > m + 1) --k->con_cvar[i];
  // The numbers below m are unaffected, so the map and the arrays can stay.
  if (m == old - 1) return;
  make_index_map(k, 0);
  k->var_map_inverse = nullptr;  // stale; rebuilt on demand
  const int total = k->orig_var_count + k->suffix_extra[0];
  shift_down(k->var_map, m, total);
  k->var_map[total - 1] = -1;
  shift_down(k->primal_start, m, old);
  shift_down(k->has_primal_start, m, old);
  shift_bounds(k->var_bounds, k->var_upper, m, old);
}

// Drops the rows of removed constraints and the columns of eliminated
// variables from the column-wise matrix, in place.
void rebuild_matrix(KEL* k) {
  // File number to current number, -1 for removed rows: with con_map 0, 2 the rows 0, 1, 2 become
  // 0, -1, 1.
  std::vector<int> row(static_cast<std::size_t>(k->orig_con_count), -1);
  for (int i = 0; i < k->con_count; ++i) row[k->con_map ? k->con_map[i] : i] = i;
  std::vector<char> keep(static_cast<std::size_t>(k->orig_var_count), 0);
  for (int j = 0; j < k->var_count; ++j) keep[k->var_map ? k->var_map[j] : j] = 1;
  std::int64_t* P = k->jac_col_starts;
  // P is overwritten while it is read, so the old start of each column is carried in start. q
  // never passes p and nj never passes j, so nothing unread is lost.
  std::int64_t q = 0, start = P[0];
  int nj = 0;
  for (int j = 0; j < k->orig_var_count; ++j) {
    const std::int64_t end = P[j + 1];
    if (keep[j]) {
      P[nj++] = q;
      for (std::int64_t p = start; p < end; ++p) {
        int r = k->jac_rows[p];
        // Surviving columns can still have cells in removed rows; these are dropped here.
        if (r < 0 || r >= k->orig_con_count || row[r] < 0) continue;
        k->jac_rows[q] = row[r];
        k->jac_values[q++] = k->jac_values[p];
      }
    }
    start = end;
  }
  // Closes the last kept column; P now has nj + 1 valid entries.
  P[nj] = q;
}

}  // namespace

// Works on a copy of the group and writes it back only once every test has passed, so an early
// return leaves both problem and group untouched.
void obj_adj(KEL* k, int i, objrep_group* g) {
  // Constant expressions have negative slots. A missing expression gives 0 and is refused like one
  // that is not constant.
  const int slot = k->obj_expr[i].code ? expr_const_slot(k->obj_expr[i].code) : 0;
  if (slot >= 0) return;
  const double f = expr_constant(k, slot);
  const grad_term* t = k->obj_grad[i];
  if (!t || t->next || t->coef == 0 || t->varno < k->nl_var_con_count) return;
  const int v = t->varno;
  const double h = t->coef;
  // An earlier objective of the group already removed v and the constraint. Their data then comes
  // from the group, as neither can be looked up any more.
  const bool had = g->con >= 0;
  objrep_group s = *g;
  int m = v;
  if (!had) {
    // Objective terms carry file numbers, so after earlier removals v's current number has to be
    // searched for.
    if (k->var_map) {
      m = -1;
      for (int j = 0; j < k->var_count && m < 0; ++j)
        if (k->var_map[j] == v) m = j;
      if (m < 0) return;
    }
    // v must be free: its bounds would vanish with it.
    if (m >= k->var_count || *lower_of(k->var_bounds, k->var_upper, m) > -HUGE_VAL ||
        *upper_of(k->var_bounds, k->var_upper, m) < HUGE_VAL)
      return;
    s.con = -1;
    for (int j = 0; j < k->con_count; ++j) {
      grad_term* c = find_cell(k->con_grad[j], v);
      if (!c) continue;
      if (s.con >= 0) return;  // v is in a second constraint
      s = objrep_group{
          j, k->con_map ? k->con_map[j] : j, c, list_length(k->con_grad[j]), 0, false, false};
    }
    if (s.con < 0) return;
    // A constraint paired with a variable through con_cvar has to stay.
    if (k->cc_count && k->con_cvar && k->con_cvar[s.con]) return;
  }
  const double a = s.cell->coef;
  if (a == 0) return;
  // Example: objective 3v + 5 with 2v + b = 10 gives L = 1.5 and v = (10 - b) / 2, so the
  // objective is -1.5b + 20. That is factor -L and constant R * L + f.
  const double L = h / a;
  const int j = s.con;
  // Picks the bound the objective pushes v's term against. Minimizing v subject to 2v + y >= 4 has
  // L = 0.5, so the lower bound 4 is used; maximizing would need an upper one.
  const bool upper = k->obj_sense[i] ? L >= 0 : L < 0;
  double R = s.bound;
  if (!s.have_bound) {
    const double lo = *lower_of(k->con_bounds, k->con_upper, j);
    const double up = *upper_of(k->con_bounds, k->con_upper, j);
    R = upper ? up : lo;
    // With no finite bound on that side nothing determines v.
    if (!std::isfinite(R)) return;
    s.equality = up <= lo;
  }
  if (!(k->reader_flags & (s.equality ? objrep_eq : objrep_ineq))) return;

  auto* r = static_cast<objrep_rec*>(mem_zalloc(k, sizeof(objrep_rec)));
  *r = objrep_rec{
      s.con_file, v, -1, f, R * L + f, h, -L, 0, nullptr, false, k->con_expr[s.con_file].code};
  // Made on the first replacement, so a null table tells objrep_pass that nothing was replaced.
  if (!k->objrep)
    k->objrep = mem_zalloc(k, static_cast<std::size_t>(k->obj_count) * sizeof(objrep_rec*));
  static_cast<objrep_rec**>(k->objrep)[i] = r;
  // The objective becomes factor x body + k, and k already holds f.
  k->obj_constant[i] = r->k;
  if (int* ab = k->obj_absent ? k->obj_absent[i] : nullptr)
    for (; *ab >= 0; ++ab)
      if (*ab >= v) --*ab;
  // The counts and removals below belong to the group and must happen once.
  if (had) return;

  s.bound = R;
  s.have_bound = true;
  *g = s;
  // Tests j before remove_constraint changes the numbering. The constraint's nonlinear part now
  // belongs to an objective, so the count moves over.
  if (j < k->nl_con_count) {
    ++k->nl_obj_count;
    --k->nl_con_count;
  }
  // A constraint of 4 cells takes all 4 out of the Jacobian; the objective receives the 3 that are
  // not v's.
  k->jac_nonzeros -= s.ncells;
  k->jac_nonzeros_int = static_cast<int>(k->jac_nonzeros);
  k->grad_nonzeros = s.ncells - 1;
  k->grad_nonzeros_int = s.ncells - 1;
  // Has to precede remove_constraint, after which con_grad[j] is another constraint's list.
  for (grad_term** at = &k->con_grad[j]; *at; at = &(*at)->next)
    if (*at == s.cell) {
      *at = s.cell->next;
      break;
    }
  remove_constraint(k, j);
  remove_variable(k, m);
}

void objrep_pass(KEL* k) {
  if (k->obj_count < 1 || k->con_count < 1) return;
  auto single = [k](int i) {
    const grad_term* t = k->obj_grad[i];
    return t && !t->next && t->varno >= 0 && t->varno < k->orig_var_count;
  };
  bool any = false;
  // The constraint lists are built only if some objective could qualify.
  for (int i = 0; i < k->obj_count && !any; ++i) any = single(i);
  if (!any) return;
  build_con_grad(k);

  // Objectives with the same single variable share a group, so the first to succeed records the
  // constraint for the rest.
  std::vector<int> group_of(static_cast<std::size_t>(k->orig_var_count), -1);
  std::vector<objrep_group> groups;
  for (int i = 0; i < k->obj_count; ++i) {
    if (!single(i)) continue;
    int& gi = group_of[k->obj_grad[i]->varno];
    if (gi < 0) {
      gi = static_cast<int>(groups.size());
      groups.push_back(objrep_group{-1, -1, nullptr, 0, 0, false, false});
    }
  }
  for (int i = 0; i < k->obj_count; ++i)
    if (single(i)) obj_adj(k, i, &groups[group_of[k->obj_grad[i]->varno]]);
  if (!k->objrep) return;

  objrep_switch_entries(k);
  // Done after all obj_adj calls, since those and the grouping read the original single term.
  for (int i = 0; i < k->obj_count; ++i) {
    const objrep_rec* r = objrep_of(k, i);
    if (!r) continue;
    grad_term** at = &k->obj_grad[i];
    *at = nullptr;
    for (const grad_term* c = k->con_grad0[r->con]; c; c = c->next) {
      auto* n = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
      *n = grad_term{r->factor * c->coef, nullptr, c->varno};
      *at = n;
      at = &n->next;
    }
  }
  // Runs once, after the last removal: it expects columns and rows in file numbering and leaves
  // them in the current one.
  rebuild_matrix(k);
  if (k->var_map) make_var_map_inverse(k);  // the driver maps objective terms through it
  objrep_fixup_hook = objrep_fixup;
}
