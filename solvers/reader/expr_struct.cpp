// Structured forms: or / and with a jump over the second operand, if with
// two branches, operand lists, piecewise-linear terms.
#include <algorithm>
#include <climits>
#include <cstring>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"
#include "solvers/reader/memblk.h"

namespace {
// Keeps every instruction's word count inside an int.
constexpr int max_list = (INT_MAX - 64) / 4;

int copy_code(const operand& o) { return o.str ? ec_copy_str : ec_copy; }

void put_slots(int* w, const mblk_array<operand>& a) {
  for (int i = 0; i < a.n; ++i) w[i] = a.v[i].slot;
}

struct branch {
  operand r;
  int* start;
  int* end;
  deriv_rec* d = nullptr;
};

// One branch of an if: its code writes dest (directly or by a copy).
branch read_branch(parse_state* ps, int dest, bool str, const operand& res) {
  branch b;
  b.start = code_here(ps);
  std::int64_t first = ps->prop_count;
  b.r = read_expr(ps, dest);
  b.end = code_here(ps);
  if (b.r.slot != dest) emit_copy(ps, str || b.r.str ? ec_copy_str : ec_copy, dest, b.r.slot);
  if (varies(res) && varies(b.r)) prop_add(ps, b.r.dslot, res.dslot, -2);
  release(ps, b.r);
  if (varies(res)) b.d = deriv_span(ps, first);
  return b;
}
}  // namespace

operand read_or_and(parse_state* ps, int code, int hint) {
  operand a = read_expr(ps, -1);
  release(ps, a);
  int dest = dest_for(ps, hint, 1);
  int* h = code_take8(ps, 5, 3, code == ec_or ? ec_or_al : ec_and_al);
  h[0] = code;
  h[1] = dest;
  h[2] = a.slot;
  operand b = read_expr(ps, dest);
  if (b.slot != dest) emit_copy(ps, copy_code(b), dest, b.slot);
  release(ps, b);
  put_addr(h + 3, code_here(ps));
  return operand{dest};
}

operand read_if(parse_state* ps, int op, int hint) {
  bool implies = op == 72, str = op == 65;
  operand cond = read_expr(ps, -1);
  release(ps, cond);
  // Whether a branch varies is known only after the branches, so a tracked
  // expression always gets the tracked form.
  bool track = ps->tracking && !implies && !str;
  int dest = dest_for(ps, hint, 1);
  int* h = track ? code_take8(ps, 19, 5, ec_if_t_al)
                 : code_take8(ps, 15, 5, implies ? ec_implies_al : ec_if_al);
  h[0] = track ? ec_if_t : implies ? ec_implies : ec_if;
  h[1] = dest;
  h[2] = cond.slot;
  operand r{dest};
  if (track) {
    ps->special = true;
    r.dslot = dslot_new(ps);
    r.own_d = true;
  }
  int base = ps->next_slot;
  branch t = read_branch(ps, dest, str, r);
  int* jump = emit_jump(ps);
  int top = ps->next_slot;
  ps->next_slot = base;
  branch e = read_branch(ps, dest, str, r);
  ps->next_slot = std::max(top, ps->next_slot);
  int* end = code_here(ps);
  put_addr(jump, end);

  h[3] = t.r.slot;
  h[4] = e.r.slot;
  put_addr(h + 5, t.start);
  put_addr(h + 7, e.start);
  put_addr(h + 9, t.end);
  put_addr(h + 11, e.end);
  put_addr(h + 13, end);
  if (track) {
    put_addr(h + 15, t.d);
    put_addr(h + 17, e.d);
    if (!varies(t.r) && !varies(e.r)) {
      dslot_release(ps, r.dslot);
      r.dslot = -1;
      r.own_d = false;
    }
  }
  r.str = str;
  return r;
}

operand read_list(parse_state* ps, int code, int min, bool sum) {
  int n = read_count(ps, min);
  if (n > max_list) bad_line(ps->rs);
  mblk_array<operand> a;
  for (int i = 0; i < n; ++i) a.push(read_expr(ps, -1));
  int dest = new_slots(ps, 1);
  int* w = code_take(ps, 3 + n);
  w[0] = code;
  w[1] = dest;
  w[2] = n;
  put_slots(w + 3, a);
  operand r{dest};
  bool any = sum && std::any_of(a.v, a.v + n, varies);
  if (any) {
    r.dslot = dslot_new(ps);
    r.own_d = true;
    for (int i = 0; i < n; ++i)
      if (varies(a.v[i])) prop_add(ps, a.v[i].dslot, r.dslot, -2);
  }
  for (int i = 0; i < n; ++i) release(ps, a.v[i]);
  return r;
}

operand read_minmax(parse_state* ps, int code) {
  int n = read_count(ps, 1);
  if (n > max_list / 3) bad_line(ps->rs);
  mblk_array<operand> a;
  for (int i = 0; i < n; ++i) a.push(read_expr(ps, -1));
  int dest = new_slots(ps, 1);
  operand r{dest};
  if (!std::any_of(a.v, a.v + n, varies)) {
    int* w = code_take(ps, 3 + n);
    w[0] = code;
    w[1] = dest;
    w[2] = n;
    put_slots(w + 3, a);
    return r;
  }
  ps->special = true;
  int* w = code_take8(ps, 3 + 3 * n, 3 + n, code == ec_min ? ec_min_t_al : ec_max_t_al);
  w[0] = code + 1;
  w[1] = dest;
  w[2] = n;
  put_slots(w + 3, a);
  r.dslot = dslot_new(ps);
  r.own_d = true;
  for (int i = 0; i < n; ++i) {
    deriv_rec* d = nullptr;
    if (varies(a.v[i])) {
      std::int64_t first = ps->prop_count;
      prop_add(ps, a.v[i].dslot, r.dslot, -2);
      d = deriv_span(ps, first);
    }
    put_addr(w + 3 + n + 2 * i, d);
  }
  for (int i = 0; i < n; ++i) {
    const operand& o = a.v[i];
    if (o.own_d && !dslot_release(ps, o.dslot)) {
      fmt_fprint(console_stream(), "***Bad afree in minmaxlist\n");
      kel_throw(ps->k, 1);
    }
  }
  return r;
}

operand read_plterm(parse_state* ps) {
  read_state* rs = ps->rs;
  int n = read_count(ps, 2);
  if (n > max_list / 2) bad_line(rs);
  int m = 2 * n - 1;
  mblk_array<double> v;
  for (int i = 0; i < m; ++i) {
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
      default: bad_line(rs);
    }
    v.push(x);
  }
  operand a = read_expr(ps, -1);
  // Start at the slope of the piece that contains 0.
  int start = m - 1;
  if (!(v.v[m - 2] <= 0)) {
    for (int p = 1; p < m; p += 2)
      if (v.v[p] > 0) {
        start = p - 1;
        break;
      }
  }
  bool t = varies(a);
  int dest = new_slots(ps, t ? 2 : 1);
  int* w = code_take8(ps, 5 + 2 * m, 5, t ? ec_plterm_t_al : ec_plterm_al);
  w[0] = t ? ec_plterm_t : ec_plterm;
  w[1] = dest;
  w[2] = a.slot;
  w[3] = n;
  w[4] = start;
  std::memcpy(w + 5, v.v, sizeof(double) * static_cast<std::size_t>(m));
  ++ps->k->plterm_count;
  if (!t) return operand{dest};
  return tracked(ps, dest, {{&a, dest + 1}});
}
