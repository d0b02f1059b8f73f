// Expression items, the operator table and the walk: one pass over the
// prefix form, each instruction emitted as soon as its operands are read.
#include <cstdio>

#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"

namespace {

// Turns the prefix form into code words without building a tree. read_expr is the loop: read_item
// either delivers a finished operand or pushes a frame for an operator or call whose operands
// follow. Each operand goes onto the shared args stack and is counted off the top frame; when none
// is missing, end_op emits the instruction and its result becomes an operand of the frame below.
// Frames remember where their part of args and nums begins, so both stacks can be cut back
// afterwards. A result slot wanted by an enclosing form travels down as the hint.
struct op_def {
  op_form f;
  unsigned char code;
};

constexpr int max_op = 82;
// Indexed by the operator number in the file. Empty entries, and the ones past 75 that have no
// initializer, are zero and so f_bad, which start_op rejects.
constexpr op_def ops[max_op + 1] = {
    {f_arith, ec_add},
    {f_arith, ec_sub},
    {f_arith, ec_mul},
    {f_div, ec_div},  // 0-3
    {f_fmod, ec_fmod},
    {f_pow, ec_pow},
    {f_dim, ec_dim},  // 4-6
    {},
    {},
    {},
    {},  // 7-10
    {f_minmax, ec_min},
    {f_minmax, ec_max},  // 11, 12
    {f_flat1, ec_floor},
    {f_flat1, ec_ceil},
    {f_abs, ec_abs},
    {f_neg, ec_neg},  // 13-16
    {},
    {},
    {},  // 17-19
    {f_or, ec_or},
    {f_and, ec_and},  // 20, 21
    {f_flat2, ec_lt},
    {f_flat2, ec_le},
    {f_flat2, ec_eq},  // 22-24
    {},
    {},
    {},  // 25-27
    {f_flat2, ec_ge},
    {f_flat2, ec_gt},
    {f_flat2, ec_ne},  // 28-30
    {},
    {},
    {},  // 31-33
    {f_flat1, ec_not},
    {f_if, ec_if},
    {},  // 34-36
    {f_math, ec_tanh},
    {f_math, ec_tan},
    {f_math, ec_sqrt},
    {f_math, ec_sinh},  // 37-40
    {f_math, ec_sin},
    {f_math, ec_log10},
    {f_math, ec_log},
    {f_exp, ec_exp},  // 41-44
    {f_math, ec_cosh},
    {f_math, ec_cos},
    {f_math, ec_atanh},
    {f_atan2, ec_atan2},  // 45-48
    {f_math, ec_atan},
    {f_math, ec_asinh},
    {f_math, ec_asin},
    {f_math, ec_acosh},  // 49-52
    {f_math, ec_acos},
    {f_sum, ec_sumlist},  // 53, 54
    {f_flat2, ec_intdiv},
    {f_flat2, ec_precision},
    {f_flat2, ec_round},  // 55-57
    {f_flat2, ec_trunc},
    {f_list1, ec_count},
    {f_list1, ec_numberof},  // 58-60
    {f_list1, ec_numberofs},
    {f_flat2, ec_cnt_le},
    {f_flat2, ec_cnt_ge},  // 61-63
    {f_plterm, ec_plterm},
    {f_if_str, ec_if},  // 64, 65
    {f_flat2, ec_cnt_eq},
    {f_flat2, ec_cnt_gt},
    {f_flat2, ec_cnt_lt},  // 66-68
    {f_flat2, ec_cnt_ne},
    {f_list3, ec_forall},
    {f_list3, ec_exists},  // 69-71
    {f_implies, ec_implies},
    {f_flat2, ec_iff},
    {f_list1, ec_alldiff},   // 72-74
    {f_list1, ec_somesame},  // 75
};

operand read_var(parse_state* ps) {
  KEL* k = ps->k;
  int v;
  if (body::read_ints(ps->rs, &v, 1) != 1) bad_line(ps->rs);
  // Numbers from orig_var_count up move to var_total_base and beyond. With orig_var_count 10 and
  // var_total_base 12, item 10 becomes slot 12 and item 9 stays 9.
  if (v >= k->orig_var_count) v += k->var_total_base - k->orig_var_count;
  if (v < 0 || v >= k->var_total) bad_line(ps->rs);
  operand o{v};
  if (!ps->tracking) return o;
  if (v < k->var_total_base) {
    o.dslot = use_var(ps, v);
    return o;
  }
  // Defined variables are indexed with the cexp_count shared ones first and the single-use ones
  // after them, the layout of dv_varies.
  int j = v - k->var_total_base;
  if (!ps->dv_varies[j]) return o;
  int j1 = j - k->cexp_count;
  // The stored derivative slot is good only in the group that created it, hence the comparison of
  // serials. The array starts out as -1, which differs from the first group, 0.
  if (j1 >= 0 && ps->dv1_group[j1] == ps->group)
    o.dslot = ps->dv1_dslot[j1];  // single-use: its own derivative slot
  else
    o.dslot = use_var(ps, v);
  return o;
}

// The bases must be taken before any operand or number of this operator is pushed. need stays 0
// here and is set by the caller.
op_frame new_frame(parse_state* ps, op_form form, int code, int hint) {
  op_frame f;
  f.form = form;
  f.code = code;
  f.hint = hint;
  f.base = static_cast<int>(ps->args.size());
  f.nums_base = static_cast<int>(ps->nums.size());
  return f;
}

// Operator item: its line, and for lists and piecewise-linear terms the
// lines that come before the operands.
op_frame start_op(parse_state* ps, int hint) {
  int op;
  if (ps->k->read_items(ps->rs, ps->k->opcode_format, &op) != 1) bad_line(ps->rs);
  // The range tests come first, since the last one uses op as an index.
  if (op < 0 || op > max_op || ops[op].f == f_bad) bad_line(ps->rs);
  const op_def& d = ops[op];
  op_frame f = new_frame(ps, d.f, d.code, hint);
  switch (d.f) {
    case f_flat1:
    case f_abs:
    case f_neg:
    case f_math:
    case f_exp:
      f.need = 1;
      break;
    case f_if:
    case f_if_str:
    case f_implies:
      f.need = 3;
      break;
    case f_minmax:
      // A count from the file has no upper bound yet; it is tested after the switch. The forms
      // with a fixed count pass that test trivially.
      f.need = read_count(ps, 1);
      break;
    case f_sum:
    case f_list3:
      f.need = read_count(ps, 3);
      break;
    case f_list1:
      f.need = read_count(ps, 1);
      break;
    case f_plterm:
      plterm_start(ps, f);
      break;
    // The binary forms, and also or and and, whose second operand is code that can be jumped over.
    default:
      f.need = 2;
      break;
  }
  // a tracked minimum or maximum takes three words per operand
  if (f.need > (d.f == f_minmax ? max_list / 3 : max_list)) bad_line(ps->rs);
  return f;
}

// Between operands: the structured forms emit code there.
void on_arg(parse_state* ps, op_frame& f, const operand& o) {
  // i is the index of this operand, while got already includes it when next_hint looks at the
  // frame.
  int i = f.got++;
  switch (f.form) {
    case f_or:
    case f_and:
      or_and_arg(ps, f, i, o);
      break;
    case f_if:
    case f_if_str:
    case f_implies:
      if_arg(ps, f, i, o);
      break;
    default:
      break;
  }
}

// Branches of or, and and if write the form's result directly if they can.
int next_hint(const op_frame& f) {
  switch (f.form) {
    case f_or:
    case f_and:
      // dest exists only once operand 0 has been handled by or_and_arg, so the first operand gets
      // no hint.
      return f.got == 1 ? f.dest : -1;
    case f_if:
    case f_if_str:
    case f_implies:
      // The condition gets no hint; both branches get the same one, since only one of them
      // supplies the result.
      return f.got >= 1 ? f.dest : -1;
    default:
      return -1;
  }
}

operand end_op(parse_state* ps, op_frame& f) {
  // Operands lie next to each other from base on, because nested operators have already cut args
  // back to their own base. The pointer holds only while args does not grow.
  const operand* a = ps->args.data() + f.base;
  switch (f.form) {
    case f_or:
    case f_and:
    case f_if:
    case f_if_str:
    case f_implies:
      // on_arg has emitted everything for these forms by the time the last operand is in; only the
      // result is left to hand over.
      return f.r;
    case f_minmax:
      return minmax_end(ps, f, a);
    case f_sum:
    case f_list1:
    case f_list3:
      return list_end(ps, f, a);
    case f_plterm:
      return plterm_end(ps, f, a[0]);
    case f_call:
      return call_end(ps, f, a);
    default:
      return simple_end(ps, f, a);
  }
}

}  // namespace

// The n slots are consecutive, and the first is returned. plterm_end relies on this to find the
// partial right behind the value.
int new_slots(parse_state* ps, int n) {
  int s = ps->next_slot;
  ps->next_slot += n;
  return s;
}

int read_count(parse_state* ps, int min) {
  int n;
  if (body::read_ints(ps->rs, &n, 1) != 1 || n < min) bad_line(ps->rs);
  return n;
}

namespace {
// A constant, variable or string item, or the start of an operator or call
// (pushed on the frame stack).
bool read_item(parse_state* ps, int hint, operand* out) {
  read_state* rs = ps->rs;
  KEL* k = ps->k;
  switch (read_letter(rs)) {
    case 'n': {
      double v;
      if (body::read_reals(rs, &v, 1) != 1) bad_line(rs);
      *out = operand{pool_enter(ps, v)};
      return true;
    }
    case 'l':
    case 's': {
      int v;
      // line_buf[0] still holds the letter and tells the two widths apart. The integer enters the
      // pool as a double, like an 'n' item.
      if (k->read_items(rs, rs->line_buf[0] == 'l' ? "%ld" : "%hd", &v) != 1) bad_line(rs);
      *out = operand{pool_enter(ps, v)};
      return true;
    }
    case 'v':
      *out = read_var(ps);
      return true;
    case 'h':
      *out = operand{ps->read_string(rs)};
      out->str = true;
      return true;
    case 'o':
      ps->frames.push_back(start_op(ps, hint));
      break;
    case 'f': {
      op_frame f = new_frame(ps, f_call, 0, hint);
      call_start(ps, f);
      ps->frames.push_back(f);
      break;
    }
    default:
      bad_line(rs);
  }
  // Operators from the table need at least one operand, so they always leave here, and the walk
  // goes on with the next item.
  if (ps->frames.back().need > 0) return false;
  *out = end_op(ps, ps->frames.back());  // a call without arguments
  ps->frames.pop_back();
  return true;
}
}  // namespace

int read_lone_constant(parse_state* ps) {
  read_state* rs = ps->rs;
  if (body::int_width(ps->k) <= 0) return 0;
  const body::order order = body::byte_order(rs);
  if (order == body::order::other) return 0;
  const body::at_hand h = body::buffered(rs->file);
  // The letter and eight bytes of the number must all be buffered. Until consume nothing has been
  // taken from the stream, so returning 0 leaves the item for read_expr. Constants have negative
  // slots, which keeps 0 free for this.
  if (h.n < 9 || h.p[0] != 'n') return 0;
  const double v = order == body::order::native ? body::load_real<false>(h.p + 1)
                                                : body::load_real<true>(h.p + 1);
  body::consume(rs->file, 9);
  ++rs->line_no;  // the item's line, as read_letter counts it
  rs->new_line = 1;
  rs->line_buf[0] = 'n';
  rs->line_buf[1] = 0;
  return pool_enter(ps, v);
}

// Prefix form without recursion: each finished operand goes to the operator
// on top of the stack, which is emitted when its last operand is in.
operand read_expr(parse_state* ps) {
  ps->frames.clear();
  ps->args.clear();
  ps->nums.clear();
  int hint = -1;
  for (;;) {
    operand o;
    if (read_item(ps, hint, &o)) {
      // One operand can complete several operators. For o0 v1 o2 v3 v4, v4 completes the product:
      // args shrinks from three operands to v1 alone, the product is pushed, and that completes
      // the sum, which is returned with args empty.
      for (;;) {
        if (ps->frames.empty()) return o;
        op_frame& f = ps->frames.back();
        ps->args.push_back(o);
        on_arg(ps, f, o);
        if (--f.need > 0) break;
        // Must come before the resizes, as it reads the operands and numbers they drop.
        o = end_op(ps, f);
        ps->args.resize(f.base);
        ps->nums.resize(f.nums_base);
        ps->frames.pop_back();
      }
    }
    // The stack cannot be empty here: either read_item pushed a frame or the inner loop stopped at
    // one that still needs operands.
    hint = next_hint(ps->frames.back());
  }
}
