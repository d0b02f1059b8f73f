// Structured forms: or / and with a jump over the second operand, if with
// two branches, operand lists, piecewise-linear terms.
#include <algorithm>
#include <cstring>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"

namespace {
// Emits the forms whose code is more than one plain instruction after the operands. or_and_arg and
// if_arg run after each operand: they write a head before the code that may be skipped, keep its
// position in the frame, and fill in the addresses once later code has been placed. The *_end
// functions run once, when all operands are known. In tracked expressions a varying result gets a
// derivative slot and propagation entries from its operands, whose own slots are then released.
void put_slots(int* w, const operand* a, int n) {
  for (int i = 0; i < n; ++i) w[i] = a[i].slot;
}

int copy_code(bool str, const operand& o) { return str || o.str ? ec_copy_str : ec_copy; }

void begin_branch(parse_state* ps, op_frame& f) {
  f.start = code_here(ps);
  f.first = ps->prop_count;
}

// A branch's code writes dest, directly or by a copy; returns the position
// after the branch's own code.
int* end_branch(parse_state* ps, op_frame& f, const operand& o, deriv_rec** d) {
  // Taken before the copy, so the recorded end of the branch leaves the copy out.
  int* end = code_here(ps);
  bool str = f.form == f_if_str;
  // A branch that followed the hint has already written dest and needs no copy.
  if (o.slot != f.dest) emit_copy(ps, copy_code(str, o), f.dest, o.slot);
  // The partial is slot -2, the constant 1.0, as the result is just the branch's value.
  if (varies(f.r) && varies(o)) prop_add(ps, o.dslot, f.r.dslot, -2);
  release(ps, o);
  *d = varies(f.r) ? deriv_span(ps, f.first) : nullptr;
  return end;
}
}  // namespace

void or_and_arg(parse_state* ps, op_frame& f, int i, const operand& o) {
  // The result of or and and does not vary, so the operand's derivative slot is not needed
  // further.
  release(ps, o);
  if (i == 0) {
    f.dest = dest_for(ps, f.hint, 1);
    f.head = code_take8(ps, 5, 3, f.code == ec_or ? ec_or_al : ec_and_al);
    f.head[0] = f.code;
    f.head[1] = f.dest;
    f.head[2] = o.slot;
    f.r = operand{f.dest};
    return;
  }
  if (o.slot != f.dest) emit_copy(ps, copy_code(false, o), f.dest, o.slot);
  // Taken after the copy, so that the jump passes over the second operand and its copy alike.
  put_addr(f.head + 3, code_here(ps));
}

// Operand 0 is the condition, 1 and 2 the branches. Whether a branch varies
// is known only after the branches, so a tracked expression always gets the
// tracked form.
void if_arg(parse_state* ps, op_frame& f, int i, const operand& o) {
  bool implies = f.form == f_implies;
  if (i == 0) {
    release(ps, o);
    f.track = ps->tracking && f.form == f_if;
    f.dest = dest_for(ps, f.hint, 1);
    // The tracked head has 19 words instead of 15: two more addresses, for the propagation entries
    // of each branch.
    f.head = f.track ? code_take8(ps, 19, 5, ec_if_t_al)
                     : code_take8(ps, 15, 5, implies ? ec_implies_al : ec_if_al);
    f.head[0] = f.track ? ec_if_t : implies ? ec_implies : ec_if;
    f.head[1] = f.dest;
    f.head[2] = o.slot;
    f.r = operand{f.dest};
    if (f.track) {
      ps->special = true;
      // Reserved before the branches are read, as entries from both must lead to the same slot.
      f.r.dslot = dslot_new(ps);
      f.r.own_d = true;
    }
    // dest is already allocated, so a new dest lies below the temporaries that the branches reuse.
    f.slot_base = ps->next_slot;
    begin_branch(ps, f);
    return;
  }
  if (i == 1) {
    f.t = o;
    f.t_start = f.start;
    f.t_end = end_branch(ps, f, o, &f.t_d);
    f.jump = emit_jump(ps);
    f.slot_top = ps->next_slot;
    // With slot_base 20 and a then branch using 20 to 24, slot_top is 25. An else branch using 20
    // to 22 ends at 23, and the maximum taken afterwards continues at 25.
    ps->next_slot = f.slot_base;  // both branches number from the same slot
    begin_branch(ps, f);
    return;
  }
  deriv_rec* e_d;
  int* e_end = end_branch(ps, f, o, &e_d);
  ps->next_slot = std::max(f.slot_top, ps->next_slot);
  int* end = code_here(ps);
  put_addr(f.jump, end);
  int* h = f.head;
  h[3] = f.t.slot;
  h[4] = o.slot;
  put_addr(h + 5, f.t_start);
  put_addr(h + 7, f.start);
  put_addr(h + 9, f.t_end);
  put_addr(h + 11, e_end);
  put_addr(h + 13, end);
  if (f.track) {
    put_addr(h + 15, f.t_d);
    put_addr(h + 17, e_d);
    // The result turned out not to vary, so its slot goes back. The tracked head stays, as it is
    // already in place.
    if (!varies(f.t) && !varies(o)) {
      dslot_release(ps, f.r.dslot);
      f.r.dslot = -1;
      f.r.own_d = false;
    }
  }
  f.r.str = f.form == f_if_str;
}

operand list_end(parse_state* ps, const op_frame& f, const operand* a) {
  int n = f.got;
  int dest = new_slots(ps, 1);
  int* w = code_take(ps, 3 + n);
  w[0] = f.code;
  w[1] = dest;
  w[2] = n;
  put_slots(w + 3, a, n);
  operand r{dest};
  if (f.form == f_sum && std::any_of(a, a + n, varies)) {
    // Taken while the operands still hold their slots, so the result cannot be given one that its
    // entries read from.
    r.dslot = dslot_new(ps);
    r.own_d = true;
    for (int i = 0; i < n; ++i)
      if (varies(a[i])) prop_add(ps, a[i].dslot, r.dslot, -2);
  }
  for (int i = 0; i < n; ++i) release(ps, a[i]);
  return r;
}

operand minmax_end(parse_state* ps, const op_frame& f, const operand* a) {
  int n = f.got;
  int dest = new_slots(ps, 1);
  operand r{dest};
  if (!std::any_of(a, a + n, varies)) {
    int* w = code_take(ps, 3 + n);
    w[0] = f.code;
    w[1] = dest;
    w[2] = n;
    put_slots(w + 3, a, n);
    return r;
  }
  ps->special = true;
  // After three leading words come n slots and n two-word addresses. For n = 2 the slots are words
  // 3 and 4, the addresses start at 5 and 7, and the total is 9.
  int* w = code_take8(ps, 3 + 3 * n, 3 + n, f.code == ec_min ? ec_min_t_al : ec_max_t_al);
  w[0] = f.code + 1;
  w[1] = dest;
  w[2] = n;
  put_slots(w + 3, a, n);
  r.dslot = dslot_new(ps);
  r.own_d = true;
  // Every varying operand gets a span of its own; the others get a null address.
  for (int i = 0; i < n; ++i) {
    deriv_rec* d = nullptr;
    if (varies(a[i])) {
      std::int64_t first = ps->prop_count;
      prop_add(ps, a[i].dslot, r.dslot, -2);
      d = deriv_span(ps, first);
    }
    put_addr(w + 3 + n + 2 * i, d);
  }
  for (int i = 0; i < n; ++i)
    if (a[i].own_d && !dslot_release(ps, a[i].dslot)) {
      fmt_fprint(console_stream(), "***Bad afree in minmaxlist\n");
      kel_throw(ps->k, 1);
    }
  return r;
}

// The count and the 2n - 1 slopes and breakpoints come before the argument.
void plterm_start(parse_state* ps, op_frame& f) {
  read_state* rs = ps->rs;
  f.n = read_count(ps, 2);
  // The instruction takes 5 + 2(2n - 1) words, which this bound keeps within an int.
  if (f.n > max_list / 2) bad_line(rs);
  for (int i = 0; i < 2 * f.n - 1; ++i) {
    double x;
    int j;
    switch (read_letter(rs)) {
      case 'n':
        if (ps->k->read_items(rs, "%lf", &x) != 1) bad_line(rs);
        break;
      case 'l':
      case 's':
        if (ps->k->read_items(rs, rs->line_buf[0] == 'l' ? "%ld" : "%hd", &j) != 1) bad_line(rs);
        x = j;
        break;
      default:
        bad_line(rs);
    }
    // The numbers stay on the stack while the argument is read; nested terms add theirs above and
    // remove them again.
    ps->nums.push_back(x);
  }
  f.need = 1;
}

operand plterm_end(parse_state* ps, const op_frame& f, const operand& arg) {
  int m = 2 * f.n - 1;
  const double* v = ps->nums.data() + f.nums_base;
  // Start at the slope of the piece that contains 0.
  int start = m - 1;
  // v alternates slopes and breakpoints, beginning and ending with a slope. For 1 -1 2 4 3 the
  // first positive breakpoint is v[3], so start is 2, the slope between -1 and 4. If no breakpoint
  // is positive, the last slope is kept.
  if (!(v[m - 2] <= 0)) {
    for (int p = 1; p < m; p += 2)
      if (v[p] > 0) {
        start = p - 1;
        break;
      }
  }
  bool t = varies(arg);
  // A tracked term needs a second slot for its partial, the current slope.
  int dest = new_slots(ps, t ? 2 : 1);
  int* w = code_take8(ps, 5 + 2 * m, 5, t ? ec_plterm_t_al : ec_plterm_al);
  w[0] = t ? ec_plterm_t : ec_plterm;
  w[1] = dest;
  w[2] = arg.slot;
  w[3] = f.n;
  w[4] = start;
  std::memcpy(w + 5, v, sizeof(double) * static_cast<std::size_t>(m));
  ++ps->k->plterm_count;
  if (!t) return operand{dest};
  return tracked(ps, dest, {{&arg, dest + 1}});
}
