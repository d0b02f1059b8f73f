// The instructions of unary and binary operators: which form (tracked or
// not) the operands' variation selects, and the partials that go with it.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "solvers/reader/expr_state.h"

namespace {

// Turns an operator whose operands are already read into one instruction plus the entries that
// propagate its derivatives. simple_end picks a helper by form; the helper chooses the code from
// which operands vary and emits it. tracked then gives the result a derivative slot linked to the
// varying operands, while flat adds no entries. Computed partials sit right after the value, at
// dest + 1 and dest + 2.
struct op_def {
  op_form f;
  int code;
};

operand flat(parse_state* ps, int dest, std::initializer_list<const operand*> args) {
  for (const operand* o : args) release(ps, *o);
  return operand{dest};
}

void emit3(parse_state* ps, int code, int dest, int a) {
  int* w = code_take(ps, 3);
  w[0] = code;
  w[1] = dest;
  w[2] = a;
}

void emit4(parse_state* ps, int code, int dest, int a, int b) {
  int* w = code_take(ps, 4);
  w[0] = code;
  w[1] = dest;
  w[2] = a;
  w[3] = b;
}

bool is_const(int slot) { return slot < 0; }

operand unary(parse_state* ps, const op_def& d, int hint, const operand& a) {
  if (d.f == f_flat1 || !varies(a)) {
    int dest = dest_for(ps, hint, 1);
    emit3(ps, d.code, dest, a.slot);
    return flat(ps, dest, {&a});
  }
  // For f_math the tracked code must directly follow the plain one in the enum, as tanh 37 and 38
  // do.
  if (d.f == f_abs || d.f == f_math) {
    int dest = new_slots(ps, 2);
    emit3(ps, d.f == f_abs ? ec_abs_t : d.code + 1, dest, a.slot);
    return tracked(ps, dest, {{&a, dest + 1}});
  }
  // exp is its own partial; negation's is -1
  int dest = dest_for(ps, hint, 1);
  emit3(ps, d.code, dest, a.slot);
  return tracked(ps, dest, {{&a, d.f == f_exp ? dest : neg_one_slot(ps)}});
}

operand arith(parse_state* ps, const op_def& d, int hint, const operand& a, const operand& b) {
  int dest = dest_for(ps, hint, 1);
  emit4(ps, d.code, dest, a.slot, b.slot);
  if (!varies(a) && !varies(b)) return operand{dest};
  switch (d.code) {
    case ec_add:
      return tracked(ps, dest, {{&a, -2}, {&b, -2}});
    case ec_sub:
      // When b does not vary, no unneeded -1 enters the pool; tracked ignores the -2 passed
      // instead.
      return tracked(ps, dest, {{&a, -2}, {&b, varies(b) ? neg_one_slot(ps) : -2}});
    default:
      // Each factor's partial is the other's value, so no partial slot is needed.
      return tracked(ps, dest, {{&a, b.slot}, {&b, a.slot}});
  }
}

// Division, atan2: the form says which operands vary.
operand by_variation(parse_state* ps, int base, int hint, const operand& a, const operand& b) {
  // Adding this to base relies on the enum order plain, _a, _b, _ab. With x and y varying, x / 3
  // gives 1, so code 5 and two slots; x / y gives 3, so code 7 and three slots.
  int which = (varies(a) ? 1 : 0) | (varies(b) ? 2 : 0);
  int dest = dest_for(ps, hint, which == 0 ? 1 : which == 3 ? 3 : 2);
  emit4(ps, base + which, dest, a.slot, b.slot);
  switch (which) {
    case 0:
      return operand{dest};
    case 1:
      return tracked(ps, dest, {{&a, dest + 1}});
    case 2:
      return tracked(ps, dest, {{&b, dest + 1}});
    default:
      return tracked(ps, dest, {{&a, dest + 1}, {&b, dest + 2}});
  }
}

operand fmod_op(parse_state* ps, int hint, const operand& a, const operand& b) {
  bool vb = varies(b);
  int dest = dest_for(ps, hint, vb ? 2 : 1);
  emit4(ps, vb ? ec_fmod_b : ec_fmod, dest, a.slot, b.slot);
  if (!varies(a) && !vb) return operand{dest};
  // With b fixed only one slot was taken, but tracked then skips b's pair, so dest + 1 goes
  // unused.
  return tracked(ps, dest, {{&a, -2}, {&b, dest + 1}});
}

operand pow_op(parse_state* ps, int hint, const operand& a, const operand& b) {
  bool va = varies(a), vb = varies(b);
  double bv = is_const(b.slot) ? expr_constant(ps->k, b.slot) : 0;
  bool two = is_const(b.slot) && bv == 2;
  if (!va && !vb) {
    int dest = dest_for(ps, hint, 1);
    emit4(ps, two ? ec_pow2 : ec_pow, dest, a.slot, b.slot);
    return operand{dest};
  }
  if (va && vb) {
    int dest = new_slots(ps, 3);
    emit4(ps, ec_pow_ab, dest, a.slot, b.slot);
    return tracked(ps, dest, {{&a, dest + 1}, {&b, dest + 2}});
  }
  int dest = new_slots(ps, 2);
  if (va) {
    // For varying x, x^2 takes 97, x^3 takes 14 and x^2.5 keeps 11. The isfinite test matters
    // because infinity equals its own floor.
    int code = ec_pow_a;
    if (two)
      code = ec_pow2_t;
    else if (is_const(b.slot) && std::isfinite(bv) && bv == std::floor(bv))
      code = ec_pow_int;
    emit4(ps, code, dest, a.slot, b.slot);
    return tracked(ps, dest, {{&a, dest + 1}});
  }
  double av = is_const(a.slot) ? expr_constant(ps->k, a.slot) : 0;
  // 10^x stores 10 and about 2.3026 in words 4 to 7, which code_take8 keeps 8-byte aligned. A
  // zero, negative or non-constant base goes to ec_pow_b.
  if (is_const(a.slot) && av > 0) {
    int* w = code_take8(ps, 8, 4, ec_pow_cbase_al);
    w[0] = ec_pow_cbase;
    w[1] = dest;
    w[2] = a.slot;
    w[3] = b.slot;
    double pair[2] = {av, std::log(av)};
    std::memcpy(w + 4, pair, sizeof pair);
  } else {
    emit4(ps, ec_pow_b, dest, a.slot, b.slot);
  }
  return tracked(ps, dest, {{&b, dest + 1}});
}

operand dim_op(parse_state* ps, int hint, const operand& a, const operand& b) {
  if (!varies(a) && !varies(b)) {
    int dest = dest_for(ps, hint, 1);
    emit4(ps, ec_dim, dest, a.slot, b.slot);
    return operand{dest};
  }
  // Makes build_deps choose kind 1 whatever the entry counts.
  ps->special = true;
  int dest = new_slots(ps, 3);
  int* w = code_take8(ps, 6, 4, ec_dim_t_al);
  w[0] = ec_dim_t;
  w[1] = dest;
  w[2] = a.slot;
  w[3] = b.slot;
  // Read before tracked adds its entries, so the span covers just those: two when both operands
  // vary, otherwise one.
  std::int64_t first = ps->prop_count;
  operand r = tracked(ps, dest, {{&a, dest + 1}, {&b, dest + 2}});
  put_addr(w + 4, deriv_span(ps, first));
  return r;
}

operand binary_flat(parse_state* ps, const op_def& d, int hint, const operand& a,
                    const operand& b) {
  int dest = dest_for(ps, hint, 1);
  emit4(ps, d.code, dest, a.slot, b.slot);
  return flat(ps, dest, {&a, &b});
}

}  // namespace

operand simple_end(parse_state* ps, const op_frame& f, const operand* a) {
  const op_def d{f.form, f.code};
  switch (f.form) {
    case f_arith:
      return arith(ps, d, f.hint, a[0], a[1]);
    case f_div:
      return by_variation(ps, ec_div, f.hint, a[0], a[1]);
    case f_atan2:
      return by_variation(ps, ec_atan2, f.hint, a[0], a[1]);
    case f_fmod:
      return fmod_op(ps, f.hint, a[0], a[1]);
    case f_pow:
      return pow_op(ps, f.hint, a[0], a[1]);
    case f_dim:
      return dim_op(ps, f.hint, a[0], a[1]);
    case f_flat2:
      return binary_flat(ps, d, f.hint, a[0], a[1]);
    default:
      return unary(ps, d, f.hint, a[0]);
  }
}

int dest_for(parse_state* ps, int hint, int nslots) {
  // A hint offers a single slot, while partials need consecutive ones: hint 7 is used for nslots 1
  // and ignored for 2.
  return hint >= 0 && nslots == 1 ? hint : new_slots(ps, nslots);
}

operand tracked(parse_state* ps, int dest,
                std::initializer_list<std::pair<const operand*, int>> parts) {
  operand r{dest};
  // Taken before the operands' slots are released; otherwise the result could reuse one and an
  // entry would lead from a slot to itself.
  r.dslot = dslot_new(ps);
  r.own_d = true;
  for (auto [o, partial] : parts)
    if (varies(*o)) prop_add(ps, o->dslot, r.dslot, partial);
  for (auto [o, partial] : parts) release(ps, *o);
  return r;
}
