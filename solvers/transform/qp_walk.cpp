// The walk of expression code into a term, and the prepared terms of defined
// variables.
#include <cstring>

#include "solvers/reader/expr.h"
#include "solvers/transform/qp_work.h"

namespace {

// An operand slot as a term: a constant, a variable, a copy of a defined
// variable's prepared term, or a temporary taken over. Null: not quadratic.
qterm* resolve(qp_work* w, int s) {
  const KEL* k = w->k;
  if (s < 0) return term_const(w, expr_constant(k, s));
  if (s < k->var_total_base) return s < w->nv ? term_var(w, s) : nullptr;
  if (s < k->var_total) {
    // Defined variables are numbered from var_total_base: with a base of 10, slot 11 reads
    // prepared[1]. A null entry there makes its user not quadratic too.
    const qterm* p = w->prepared[s - k->var_total_base];
    return p ? term_copy(w, p) : nullptr;
  }
  int i = s - w->slot_base;
  if (i >= w->nslots) return nullptr;
  qterm* t = w->slots[i];
  // Reading a temporary empties its slot, so ownership passes to the caller. A second read before
  // a new store yields null and ends the walk as not quadratic.
  w->slots[i] = nullptr;
  return t;
}

// Takes t over even when it fails. An index may be listed in live twice; clear_live nulls the slot
// after the first drop, so the term is not dropped again.
bool store(qp_work* w, int dest, qterm* t) {
  int i = dest - w->slot_base;
  if (i < 0 || i >= w->nslots) {
    drop_term(w, t);
    return false;
  }
  drop_term(w, w->slots[i]);
  w->slots[i] = t;
  w->live.push_back(i);
  return true;
}

// Drops whatever the walk left in its temporaries.
void clear_live(qp_work* w) {
  for (int i : w->live) {
    drop_term(w, w->slots[i]);
    w->slots[i] = nullptr;
  }
  w->live.clear();
}

// Reaches only terms held in slots. An operand already taken by resolve must be dropped before
// calling this.
qterm* fail(qp_work* w) {
  clear_live(w);
  return nullptr;
}

// Consumes both operands on every path, so the caller owns nothing but the result. Subtraction
// becomes a + (-1) * b.
qterm* binary(qp_work* w, int code, qterm* a, qterm* b) {
  switch (code) {
    case ec_sub:
      term_scale(w, b, -1);
      [[fallthrough]];
    case ec_add:
      term_add(w, a, b);
      return a;
    case ec_mul:
      return term_mul(w, a, b);
    default: {  // quotient by a constant
      double c;
      bool lc = lone_const(b, &c);
      if (!lc || c == 0) {  // a NaN divisor is not 0
        if (lc) ++w->zero_div;
        drop_term(w, a);
        drop_term(w, b);
        return nullptr;
      }
      drop_term(w, b);
      // A divisor of 4 scales a by 0.25.
      term_scale(w, a, 1 / c);
      return a;
    }
  }
}

// The target pointer lies among int words, which need not be aligned for a pointer, hence the copy
// instead of a cast.
const int* jump_target(const int* at) {
  const int* p;
  std::memcpy(&p, at, sizeof p);
  return p;
}

// Without code the entry becomes null. The linear part is appended unmerged, and one variable
// outside 0..nv-1 rejects the whole definition.
void prepare_one(qp_work* w, int idx, const int* code, const lin_part* lin) {
  qterm* t = code ? qp_walk(w, code) : nullptr;
  if (t && lin) {
    const lin_term* lt = lin_terms(lin);
    for (int i = 0; i < lin->count; ++i) {
      if (lt[i].var < 0 || lt[i].var >= w->nv) {
        drop_term(w, t);
        t = nullptr;
        break;
      }
      qcell* c = new_cell(w, lt[i].coef, static_cast<int>(lt[i].var));
      if (t->lt)
        t->lt->next = c;
      else
        t->lh = c;
      t->lt = c;
    }
  }
  w->prepared[idx] = t;
}

void prepare_range(qp_work* w, int first, int end) {
  // Ascending order lets a definition use the earlier ones, which resolve finds already prepared.
  for (int i = first; i < end; ++i) prepare_one(w, i, w->k->defvar[i].code, w->k->defvar[i].lin);
}

}  // namespace

// Runs the code one instruction at a time: p[0] is the operation, p[1] the destination, then come
// the operands. No temporaries are left behind, whether the walk succeeds or fails.
qterm* qp_walk(qp_work* w, const int* p) {
  for (;;) {
    switch (p[0]) {
      case ec_return: {
        // The result is taken out of its slot before clear_live, which would otherwise drop it.
        qterm* r = resolve(w, p[1]);
        clear_live(w);
        return r;
      }
      case ec_add:
      case ec_sub:
      case ec_mul:
      case ec_div:
      case ec_div_a: {
        qterm* a = resolve(w, p[2]);
        if (!a) return fail(w);
        qterm* b = resolve(w, p[3]);
        if (!b) {
          drop_term(w, a);
          return fail(w);
        }
        qterm* r = binary(w, p[0], a, b);
        if (!r || !store(w, p[1], r)) return fail(w);
        p += 4;
        break;
      }
      case ec_neg: {
        qterm* a = resolve(w, p[2]);
        if (!a) return fail(w);
        term_scale(w, a, -1);
        if (!store(w, p[1], a)) return fail(w);
        p += 3;
        break;
      }
      case ec_sumlist: {
        // p[2] is the operand count, so three operands make an instruction of 6 ints. An empty sum
        // is treated as not quadratic.
        int n = p[2];
        qterm* acc = n > 0 ? resolve(w, p[3]) : nullptr;
        if (!acc) return fail(w);
        for (int i = 1; i < n; ++i) {
          qterm* b = resolve(w, p[3 + i]);
          if (!b) {
            drop_term(w, acc);
            return fail(w);
          }
          term_add(w, acc, b);
        }
        if (!store(w, p[1], acc)) return fail(w);
        p += 3 + n;
        break;
      }
      case ec_pow2:
      case ec_pow2_t: {
        qterm* a = resolve(w, p[2]);
        if (!a || !(a = term_square(w, a)) || !store(w, p[1], a)) return fail(w);
        p += 4;  // the exponent slot holds the constant 2
        break;
      }
      case ec_jump:
      case ec_cont:
        p = jump_target(p + 1);
        break;
      case ec_jump_al:
      case ec_cont_al:
        p = jump_target(p + 2);
        break;
      default:
        return fail(w);
    }
  }
}

void qp_prepare_shared(qp_work* w, bool obj) {
  const KEL* k = w->k;
  // These terms outlive the call, so they must come from keep; the call pool is rewound. With
  // cexp_both_count 2, cexp_bc_count 5 and cexp_obj_count 3, constraints use 0..4 and objectives
  // 0..1 and 5..7, each group being prepared once.
  w->cur = &w->keep;
  if (!w->done_both) {
    prepare_range(w, 0, k->cexp_both_count);
    w->done_both = true;
  }
  if (obj && !w->done_obj) {
    prepare_range(w, k->cexp_bc_count, k->cexp_bc_count + k->cexp_obj_count);
    w->done_obj = true;
  } else if (!obj && !w->done_con) {
    prepare_range(w, k->cexp_both_count, k->cexp_bc_count);
    w->done_con = true;
  }
  w->cur = &w->call;
}

// Single-use terms live in the per-call pool: each call is their only user.
void qp_prepare_private(qp_work* w, int first, int count) {
  const KEL* k = w->k;
  // The previous entries point into the per-call pool, so they are nulled before a rewound record
  // can be reached through them.
  for (int j = 0; j < w->private_count; ++j)
    w->prepared[k->cexp_count + w->private_first + j] = nullptr;
  w->private_first = first;
  w->private_count = count;
  for (int j = first; j < first + count; ++j)
    prepare_one(w, k->cexp_count + j, k->defvar1[j].code, k->defvar1[j].lin);
}
