// Constraint, logical-constraint and objective expressions ("C", "L", "O").
// A row's single-use defined variables come right before it and share its
// derivative slots.
#include <algorithm>
#include <vector>

#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

namespace {

// The shared defined variables a tracked row uses, closed over their
// dependency lists: count, then the sorted slots.
int* defvars_used(parse_state* ps) {
  KEL* k = ps->k;
  // Slots from lo up to but not including hi are the shared defined variables; the single-use ones
  // follow from hi on and are left out.
  int lo = k->var_total_base, hi = lo + k->cexp_count;
  std::vector<int> s;
  for (auto [slot, ds] : ps->used) {
    if (slot < lo || slot >= hi) continue;
    s.push_back(slot);
    // Only this one list is walked, not the lists of the variables found in it, so it must already
    // hold the indirect dependencies.
    if (const dep_list* dl = k->defvar[slot - lo].deps)
      for (int i = dl->nvars; i < dl->count; ++i)
        if (dep_slots(dl)[i] < hi) s.push_back(dep_slots(dl)[i]);
  }
  // unique drops only neighbouring duplicates, so the sort has to come first.
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
  int* r = static_cast<int*>(mem_alloc(k, sizeof(int) * (s.size() + 1)));
  r[0] = static_cast<int>(s.size());
  std::copy(s.begin(), s.end(), r + 1);
  return r;
}

// The derivative records of a tracked row whose code ends with result r.
[[gnu::noinline]] void track_row(parse_state* ps, expr_rec* e, std::int64_t first,
                                 const operand& r) {
  KEL* k = ps->k;
  e->d = deriv_span(ps, first);
  // Fresh numbers are taken only when no released slot is free, so this counts the distinct
  // derivative slots of the group.
  e->d->dslots = ps->dslot_next;
  e->d->result_dslot = r.dslot;
  e->d->nused = static_cast<int>(ps->used.size());
  // Pairs stored flat: the variable's slot at 2j, its derivative slot at 2j + 1.
  e->d->used = static_cast<int*>(pool_alloc(k, sizeof(int) * 2 * ps->used.size()));
  for (int j = 0; j < e->d->nused; ++j) {
    e->d->used[2 * j] = ps->used[j].first;
    e->d->used[2 * j + 1] = ps->used[j].second;
  }
  e->defvars_used = defvars_used(ps);
}

void read_row(read_state* rs, expr_rec* e, int* cexp1_first, int i, bool track) {
  parse_state* ps = pstate(rs);
  KEL* k = ps->k;
  // With single-use variables pending, the group is already open and holds their derivative slots;
  // a reset here would lose them.
  if (ps->pending == 0) deriv_group_reset(ps);
  // For the same reason the row's entries then start at the group's first one, so the span
  // includes those of its defined variables.
  std::int64_t first = ps->pending ? ps->group_prop_first : ps->prop_count;
  ps->tracking = track;
  ps->special = false;
  ps->expr_start = nullptr;
  const int lone = read_lone_constant(ps);
  const operand r = lone ? operand{lone} : read_expr(ps);
  emit_return(ps, r.slot);
  // Read after emit_return, because a row that is a lone constant has no instruction but the
  // return.
  e->code = ps->expr_start;
  if (track) track_row(ps, e, first, r);
  e->cexp1_first = ps->pending ? ps->pending_first : ps->cexp1_next;
  e->cexp1_count = ps->pending;
  if (!ps->pending_lin.empty()) {
    auto n = ps->pending_lin.size();
    e->cexp1_lin = static_cast<lin_part**>(mem_alloc(k, sizeof(lin_part*) * (n + 1)));
    // Stored last to first and closed with a null pointer.
    std::reverse_copy(ps->pending_lin.begin(), ps->pending_lin.end(), e->cexp1_lin);
    e->cexp1_lin[n] = nullptr;
  }
  // Entry i + 1 is the end of row i's range; rows that never come through here are filled in by
  // close_rows.
  if (cexp1_first) cexp1_first[i + 1] = ps->cexp1_next;
  ps->pending = 0;
  ps->pending_lin.clear();
}
}  // namespace

void expr_read_con(read_state* rs, int i) {
  KEL* k = rs->problem;
  read_row(rs, &k->con_expr[i], k->cexp1_first_con, i, k->want_derivs != 0);
}

void expr_read_lcon(read_state* rs, int i) {
  KEL* k = rs->problem;
  // Logical constraints are never tracked.
  read_row(rs, &k->lcon_expr[i], k->cexp1_first_lcon, i, false);
}

void expr_read_obj(read_state* rs, int i) {
  KEL* k = rs->problem;
  read_row(rs, &k->obj_expr[i], k->cexp1_first_obj, i, k->want_derivs != 0);
  // Slot 0 means the objective is not a plain constant, and obj_constant then keeps what it had.
  if (int s = expr_const_slot(k->obj_expr[i].code); s && k->obj_constant)
    k->obj_constant[i] = expr_constant(k, s);
}
