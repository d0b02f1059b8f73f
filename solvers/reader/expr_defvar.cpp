// Defined variables ("V" segments): linear part, code, and for shared ones the
// dependency list that tells the evaluator how to carry their derivatives.
#include <algorithm>
#include <vector>

#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

namespace {

lin_part* read_linear(parse_state* ps, int n, int owner) {
  KEL* k = ps->k;
  read_state* rs = ps->rs;
  if (n < 0) bad_line(rs);
  std::vector<lin_term> t;
  for (int i = 0; i < n; ++i) {
    int v;
    double c;
    if (k->read_items(rs, "%d %lf", &v, &c) != 2 || v < 0 || v >= k->var_count) bad_line(rs);
    t.push_back(lin_term{v, c});
  }
  if (n == 0) return nullptr;
  auto* lp = static_cast<lin_part*>(mem_alloc(k, sizeof(lin_part) + sizeof(lin_term) * t.size()));
  lp->count = n;
  lp->owner = owner;
  std::copy(t.begin(), t.end(), lin_terms(lp));
  return lp;
}

// Everything the defined variable depends on, directly or through the
// defined variables it uses.
dep_list* build_deps(parse_state* ps, const deriv_rec* d) {
  KEL* k = ps->k;
  std::vector<int> s;
  for (auto [slot, ds] : ps->used) {
    s.push_back(slot);
    int j = slot - k->var_total_base;
    if (j >= 0 && j < k->cexp_count && k->defvar[j].deps) {
      const dep_list* dl = k->defvar[j].deps;
      s.insert(s.end(), dep_slots(dl), dep_slots(dl) + dl->count);
    }
  }
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
  auto* dl = static_cast<dep_list*>(mem_alloc(k, sizeof(dep_list) + sizeof(int) * s.size()));
  dl->count = static_cast<int>(s.size());
  dl->nvars = static_cast<int>(std::lower_bound(s.begin(), s.end(), k->var_total_base) - s.begin());
  std::copy(s.begin(), s.end(), dep_slots(dl));
  // Forward form pays when few plain variables feed many entries.
  int L = k->eval_int[1], nv = dl->nvars, m = dl->count, e = d->count;
  if (L > 0 && nv <= L && 3 * nv < e && !ps->special)
    dl->kind = 2;
  else
    dl->kind = 3 * m < e || ps->special ? 1 : 0;
  return dl;
}

void store_used(parse_state* ps, deriv_rec* d) {
  d->dslots = ps->dslot_next;
  d->nused = static_cast<int>(ps->used.size());
  d->used = static_cast<int*>(pool_alloc(ps->k, sizeof(int) * 2 * ps->used.size()));
  for (int i = 0; i < d->nused; ++i) {
    d->used[2 * i] = ps->used[i].first;
    d->used[2 * i + 1] = ps->used[i].second;
  }
}
}  // namespace

// The file's owner field only says which rows use the variable; the linear
// part records the variable itself.
void expr_read_defvar(read_state* rs, int k, int n, int /*owner*/) {
  parse_state* ps = pstate(rs);
  KEL* kel = ps->k;
  int j = k - kel->var_total_base;
  bool shared = j < kel->cexp_count;
  lin_part* lp = read_linear(ps, n, k);

  if (shared || ps->pending == 0) deriv_group_reset(ps);
  if (!shared && ps->pending++ == 0) ps->pending_first = j - kel->cexp_count;
  ps->tracking = true;
  ps->special = false;
  ps->expr_start = nullptr;
  std::int64_t first = ps->prop_count;
  operand r = read_expr(ps);
  emit_return(ps, r.slot);

  // The defined variable's own derivative slot: its result's, or a new one
  // that collects the result and the linear terms.
  int dv = r.own_d ? r.dslot : -1;
  if (dv < 0 && (varies(r) || lp)) {
    dv = dslot_new(ps);
    if (varies(r)) prop_add(ps, r.dslot, dv, -2);
  }
  if (shared && lp)
    for (int i = 0; i < lp->count; ++i) {
      const lin_term& t = lin_terms(lp)[i];
      prop_add(ps, use_var(ps, static_cast<int>(t.var)), dv, pool_enter(ps, t.coef));
    }
  ps->dv_varies[j] = dv >= 0;

  if (shared) {
    defvar_rec& d = kel->defvar[j];
    d.code = ps->expr_start;
    d.lin = lp;
    d.d = deriv_span(ps, first);
    d.d->result_dslot = dv;
    store_used(ps, d.d);
    d.deps = build_deps(ps, d.d);
    d.dfwd = d.deps->kind == 2 ? d.d : nullptr;
    return;
  }
  int j1 = j - kel->cexp_count;
  defvar1_rec& d1 = kel->defvar1[j1];
  d1.code = ps->expr_start;
  d1.lin = lp;
  ps->dv1_dslot[j1] = dv;
  ps->dv1_group[j1] = ps->group;
  ps->cexp1_next = j1 + 1;
  if (lp) ps->pending_lin.push_back(lp);
}
