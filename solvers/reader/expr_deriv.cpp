// Derivative bookkeeping of tracked expressions: derivative slots (a counter
// with a free stack, reset per group of expressions) and the propagation
// entries that let the evaluator push derivatives backward.
#include <algorithm>

#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

void deriv_group_reset(parse_state* ps) {
  ++ps->group;
  ps->group_prop_first = ps->prop_count;
  ps->dslot_next = 0;
  ps->dslot_free.clear();
  ps->dslot_busy.clear();
  ps->used.clear();
}

int dslot_new(parse_state* ps) {
  int d;
  if (!ps->dslot_free.empty()) {
    d = ps->dslot_free.back();
    ps->dslot_free.pop_back();
  } else {
    d = ps->dslot_next++;
    ps->dslot_max = std::max(ps->dslot_max, ps->dslot_next);
    ps->dslot_busy.push_back(0);
  }
  ps->dslot_busy[d] = 1;
  return d;
}

bool dslot_release(parse_state* ps, int d) {
  if (d < 0 || d >= static_cast<int>(ps->dslot_busy.size()) || !ps->dslot_busy[d]) return false;
  ps->dslot_busy[d] = 0;
  ps->dslot_free.push_back(d);
  return true;
}

void release(parse_state* ps, const operand& o) {
  if (o.own_d && o.dslot >= 0) dslot_release(ps, o.dslot);
}

void prop_add(parse_state* ps, int from, int to, int partial) {
  int at = static_cast<int>(ps->prop_count % prop_block_size);
  if (at == 0)
    ps->prop_blocks.push_back(
        static_cast<prop_entry*>(mem_alloc(ps->k, sizeof(prop_entry) * prop_block_size)));
  ps->prop_blocks.back()[at] = prop_entry{from, to, partial};
  ++ps->prop_count;
}

deriv_rec* deriv_span(parse_state* ps, std::int64_t first) {
  auto* d = static_cast<deriv_rec*>(pool_alloc(ps->k, sizeof(deriv_rec)));
  *d = deriv_rec{first, static_cast<int>(ps->prop_count - first), 0, -1, 0, nullptr};
  return d;
}

int use_var(parse_state* ps, int slot) {
  if (ps->mark.empty()) {  // made on first use: files of linear rows never need them
    ps->mark.assign(std::size_t(ps->k->var_total), 0);
    ps->vdslot.assign(std::size_t(ps->k->var_total), 0);
  }
  if (ps->mark[slot] != ps->group) {
    ps->mark[slot] = ps->group;
    ps->vdslot[slot] = dslot_new(ps);
    ps->used.emplace_back(slot, ps->vdslot[slot]);
  }
  return ps->vdslot[slot];
}

int neg_one_slot(parse_state* ps) {
  if (!ps->neg_one) ps->neg_one = pool_enter(ps, -1.0);
  return ps->neg_one;
}
