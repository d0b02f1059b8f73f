// The walk of logical constraints into indicator rows. Each constraint must
// have the shape "condition on a binary, then rows": a comparison of a
// binary variable with 0 or 1 joined by or / implication to linear
// comparisons.
#include "solvers/transform/indicators.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/transform/objrep.h"

namespace {

struct cell {
  int var;  // -1: the constant
  double coef;
};
using lin = std::vector<cell>;  // ascending var, so the constant comes first

// One finished row, terms against rhs. Variables are problem-file numbers and the constants have
// already moved into rhs.
struct row_rec {
  int sense;  // 0 <=, 1 >=, 2 =
  double rhs;
  lin terms;
};

// A slot of kind none holds nothing usable: it was not written, its walk failed, or its content
// has been consumed.
enum class kind { none, linear, condition };
struct slot_rec {
  kind k = kind::none;
  lin l;
};

// Sums equal variables; a cell whose sum is exactly 0 leaves.
lin merge(const lin& a, const lin& b) {
  // Both inputs must ascend by var. Merging {3: 2} with {3: -2, 5: 1} gives {5: 1}.
  lin out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].var < b[j].var)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].var < a[i].var) {
      out.push_back(b[j++]);
    } else {
      double s = a[i].coef + b[j].coef;
      if (s != 0) out.push_back({a[i].var, s});
      ++i, ++j;
    }
  }
  return out;
}

void scale(lin& l, double s) {
  for (cell& c : l) c.coef *= s;
}

// Runs expression code symbolically, with linear lists in the slots instead of numbers. Within one
// logical constraint the first fitting comparison becomes the condition; target stays -1 until an
// or / implication consumes it, and from then on names the list that receives rows. One walker
// serves the defined variables first and then the constraints, with a reset before each walk.
struct walker {
  KEL* k = nullptr;
  int base = 0;                 // var_total_base
  int ndef = 0;                 // first temporary: var_total
  int nconst = 0;               // constants in the pool
  std::vector<slot_rec> slots;  // from base on: defined variables, then temporaries
  std::vector<int> live;        // temporaries written by the current walk

  // per logical constraint
  bool have_cond = false;
  int cond_var = 0, cond_v = 0;
  std::vector<row_rec> lists[2];  // condition false, condition true
  int target = -1;
  const int* else_code = nullptr;

  std::vector<double> dense;  // sum of a list
  std::vector<int> dense_at;  // position + 1 in `touched`, 0 when absent
  std::vector<int> touched;

  // Clears just the slots noted in live. Defined variables are not among them, since store refuses
  // those, so the lists made by prepare last across constraints.
  void reset() {
    for (int i : live) slots[i] = slot_rec{};
    live.clear();
    have_cond = false;
    lists[0].clear();
    lists[1].clear();
    target = -1;
    else_code = nullptr;
  }

  // Constants are addressed by negative slot numbers, -1 down to -nconst.
  bool constant(int s, double* v) const {
    if (s >= 0 || -s > nconst) return false;
    *v = expr_constant(k, s);
    return true;
  }

  // Null for a plain variable, a constant or a slot past the end; the operations that need slot
  // content treat that as a failure.
  slot_rec* at(int s) {
    if (s < base) return nullptr;
    std::size_t i = static_cast<std::size_t>(s - base);
    return i < slots.size() ? &slots[i] : nullptr;
  }

  // Reads operand s as a linear list: a constant becomes one cell with var -1, a plain variable
  // one cell with coefficient 1, and anything else comes from its slot. False means the operand is
  // not known to be linear.
  bool resolve(int s, lin& out) {
    if (s < 0) {
      double v;
      if (!constant(s, &v)) return false;
      out = {{-1, v}};
      return true;
    }
    if (s < base) {
      out = {{s, 1}};
      return true;
    }
    slot_rec* r = at(s);
    if (!r || r->k != kind::linear) return false;
    // A defined variable can be read by many expressions, so its list is copied. A temporary's
    // list is moved out and its slot emptied, so a second read of it fails.
    if (s < ndef) {
      out = r->l;
    } else {
      out = std::move(r->l);
      *r = slot_rec{};
    }
    return true;
  }

  // Writes temporaries only; an attempt to overwrite a defined variable ends the walk as
  // unsupported.
  bool store(int dest, kind kd, lin l = {}) {
    if (dest < ndef) return false;
    slot_rec* r = at(dest);
    if (!r) return false;
    r->k = kd;
    r->l = std::move(l);
    live.push_back(dest - base);
    return true;
  }

  // Bounds come in two layouts: separate lower and upper arrays when var_upper is set, otherwise
  // lower and upper pairs in var_bounds.
  double lower(int j) const { return k->var_upper ? k->var_bounds[j] : k->var_bounds[2 * j]; }
  double upper(int j) const { return k->var_upper ? k->var_upper[j] : k->var_bounds[2 * j + 1]; }

  // Current number of problem-file variable j, -1 when it left the problem.
  int current(int j) {
    if (!k->var_map) return j < k->var_count ? j : -1;
    const int* inv = make_var_map_inverse(k);
    const int c = j >= 0 && j < k->orig_var_count ? inv[j] : -1;
    return c >= 0 && c < k->var_count ? c : -1;
  }

  // Integer variables are the last ones of each nonlinear range: with nl_var_con_count 10 and
  // nl_int_con_count 3 they are 7, 8 and 9.
  bool integer_nonlinear(int j) const {
    auto in = [j](int end, int count) { return j >= end - count && j < end; };
    const int both = k->nl_var_both_count, con = k->nl_var_con_count;
    const int obj_end = std::max(k->nl_var_con_count, k->nl_var_obj_count);
    return in(both, k->nl_int_both_count) || in(con, k->nl_int_con_count) ||
           in(obj_end, k->nl_int_obj_count);
  }

  // A binary variable compared with 0 or 1; v is the variable's value for
  // which the comparison is true.
  bool condition(int code, int a, int b, int* var, int* v) {
    double x;
    int j;
    // With the constant on the left the comparison is mirrored, so 1 <= y is handled as y >= 1.
    if (constant(a, &x) && b >= 0 && b < base) {
      j = b;
      if (code == ec_le)
        code = ec_ge;
      else if (code == ec_ge)
        code = ec_le;
    } else if (constant(b, &x) && a >= 0 && a < base) {
      j = a;
    } else {
      return false;
    }
    if (!integer_nonlinear(j)) return false;
    const int c = current(j);
    // An integer variable with lower bound above -1 and upper bound below 2 can only be 0 or 1.
    // The negated tests also turn away a NaN bound.
    if (c < 0 || !(lower(c) > -1) || !(upper(c) < 2)) return false;
    switch (code) {
      case ec_le:
        // y <= 0.5 holds only at y = 0. A limit of 1 or more would hold for both values, and one
        // below 0 for neither, so such comparisons select nothing and are refused.
        if (!(x >= 0 && x < 1)) return false;
        *v = 0;
        break;
      case ec_eq:
        if (x != 0 && x != 1) return false;
        *v = static_cast<int>(x);
        break;
      case ec_ge:
        // Mirror case: y >= 0.5 holds only at y = 1.
        if (!(x > 0 && x <= 1)) return false;
        *v = 1;
        break;
      // y != 1 holds at 0, hence the complement.
      default:  // not equal
        if (x != 0 && x != 1) return false;
        *v = 1 - static_cast<int>(x);
    }
    *var = j;
    return true;
  }

  // Takes the comparison as the condition if none is set yet and it fits; otherwise it must be a
  // linear row, which needs a target list. A row writes no result slot, since its effect is the
  // entry in lists.
  bool compare(const int* p) {
    const int code = p[0];
    int var, v;
    if (!have_cond && condition(code, p[2], p[3], &var, &v)) {
      have_cond = true;
      cond_var = var;
      cond_v = v;
      return store(p[1], kind::condition);
    }
    if (code == ec_ne || target < 0) return false;
    lin l, r;
    if (!resolve(p[2], l) || !resolve(p[3], r)) return false;
    double rhs = 0;
    // Constants gather on the right and variables on the left: 3 + x <= 5 + 2y becomes x - 2y <=
    // 2. The constant is the first cell if present, which is why looking at front() is enough.
    if (!r.empty() && r.front().var < 0) rhs += r.front().coef, r.erase(r.begin());
    if (!l.empty() && l.front().var < 0) rhs -= l.front().coef, l.erase(l.begin());
    scale(r, -1);
    lists[target].push_back({code == ec_le ? 0 : code == ec_ge ? 1 : 2, rhs, merge(l, r)});
    return true;
  }

  // Sums n operands through a dense array indexed by variable, which avoids a merge per operand.
  // The arrays are made at the first use and kept for later sums.
  bool sum_list(const int* p) {
    const int n = p[2];
    if (dense.empty()) {
      dense.assign(static_cast<std::size_t>(base), 0);
      dense_at.assign(static_cast<std::size_t>(base), 0);
    }
    touched.clear();
    double csum = 0;
    auto add = [this](int j, double c) {
      if (j < 0 || j >= base) return false;
      // dense_at marks the variables already met in this sum; dense[j] is zeroed at the first
      // meeting, so leftovers from an earlier sum do no harm.
      if (!dense_at[j]) {
        touched.push_back(j);
        dense_at[j] = 1;
        dense[j] = 0;
      }
      dense[j] += c;
      return true;
    };
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      const int s = p[3 + i];
      double c;
      if (s < 0) {
        ok = constant(s, &c);
        csum += c;
      } else if (s < base) {
        ok = add(s, 1);
      } else {
        lin l;
        ok = resolve(s, l);
        for (const cell& e : l) {
          if (!ok) break;
          if (e.var < 0)
            csum += e.coef;
          else
            ok = add(e.var, e.coef);
        }
      }
    }
    lin out;
    if (ok && csum != 0) out.push_back({-1, csum});
    // Variables were touched in operand order; sorting restores the ascending order that merge and
    // compare rely on.
    std::sort(touched.begin(), touched.end());
    for (int j : touched) {
      if (dense[j] != 0) out.push_back({j, dense[j]});
      // Marks are removed even when the sum failed, because the next call expects them to be 0.
      dense_at[j] = 0;
    }
    return ok && store(p[1], kind::linear, std::move(out));
  }

  // Walks code from p; the result is a linear list (out) or the condition.
  bool walk(const int* p, kind* result, lin* out) {
    // Each instruction handler either advances p past its own operands or sets it to a branch
    // address. Returning false at any point means the code is outside the supported shape.
    for (;;) {
      p = expr_insn(p);
      switch (p[0]) {
        case ec_return:
          if (have_cond && !lists[0].empty()) {
            *result = kind::condition;
            return true;
          }
          *result = kind::linear;
          return resolve(p[1], *out);
        case ec_add:
        case ec_sub: {
          lin a, b;
          if (!resolve(p[2], a) || !resolve(p[3], b)) return false;
          if (p[0] == ec_sub) scale(b, -1);
          lin m = merge(a, b);
          // Terms that cancel completely leave an explicit constant 0.
          if (m.empty()) m.push_back({-1, 0});
          if (!store(p[1], kind::linear, std::move(m))) return false;
          p += 4;
          break;
        }
        case ec_mul: {
          double c;
          int other;
          // One factor must be a constant; a product of two variables is not linear.
          if (constant(p[2], &c))
            other = p[3];
          else if (constant(p[3], &c))
            other = p[2];
          else
            return false;
          lin a;
          if (!resolve(other, a)) return false;
          scale(a, c);
          if (!store(p[1], kind::linear, std::move(a))) return false;
          p += 4;
          break;
        }
        case ec_div:
        case ec_div_a: {
          double c;
          lin a;
          // Only division by a non-zero constant keeps the list linear.
          if (!constant(p[3], &c) || c == 0 || !resolve(p[2], a)) return false;
          scale(a, 1 / c);
          if (!store(p[1], kind::linear, std::move(a))) return false;
          p += 4;
          break;
        }
        case ec_neg: {
          lin a;
          if (!resolve(p[2], a)) return false;
          scale(a, -1);
          if (!store(p[1], kind::linear, std::move(a))) return false;
          p += 3;
          break;
        }
        case ec_le:
        case ec_eq:
        case ec_ge:
        case ec_ne:
          if (!compare(p)) return false;
          p += 4;
          break;
        case ec_sumlist:
          if (!sum_list(p)) return false;
          p += 3 + p[2];
          break;
        // The left operand must be the condition. The right one matters only when the condition is
        // false, so the rows that follow go to lists[0].
        case ec_or: {
          slot_rec* r = at(p[2]);
          if (target >= 0 || !r || r->k != kind::condition) return false;
          *r = slot_rec{};
          target = 0;
          p += 5;
          break;
        }
        // Its operands have already put their rows in the target list, so nothing is left to
        // combine; without a target they would belong to no branch.
        case ec_and:
          if (target < 0) return false;
          p += 5;
          break;
        // The true branch is walked first, into lists[1]; the address of the false branch waits in
        // else_code. A second implication or a nested or is refused because target is already set.
        case ec_implies: {
          slot_rec* r = at(p[2]);
          if (target >= 0 || else_code || !r || r->k != kind::condition) return false;
          *r = slot_rec{};
          target = 1;
          else_code = static_cast<const int*>(expr_addr(p + 7));
          p = static_cast<const int*>(expr_addr(p + 5));
          break;
        }
        case ec_jump: {
          const int* to = static_cast<const int*>(expr_addr(p + 1));
          // A jump to the return marks the end of the true branch. The walk goes to the saved
          // false branch instead, once, and its rows go to lists[0]; with else_code null again,
          // later jumps are simply followed.
          if (else_code && expr_insn(to)[0] == ec_return) {
            p = else_code;
            else_code = nullptr;
            target = 0;
          } else {
            p = to;
          }
          break;
        }
        case ec_copy: {
          slot_rec* src = at(p[2]);
          slot_rec moved;
          if (src) {
            // Same ownership as in resolve: defined variables are copied, temporaries moved and
            // emptied. Copying a slot that holds nothing succeeds, and the failure comes when the
            // copy is read as a list.
            moved = p[2] < ndef ? *src : std::move(*src);
            if (p[2] >= ndef) *src = slot_rec{};
          }
          if (!store(p[1], moved.k, std::move(moved.l))) return false;
          p += 3;
          break;
        }
        default:
          return false;
      }
    }
  }

  // The defined variable's value as a linear list, kept in its slot.
  void prepare(int slot, const int* code, const lin_part* lp) {
    reset();
    kind r;
    lin l;
    bool ok = code && walk(code, &r, &l) && r == kind::linear;
    reset();
    slot_rec* s = at(slot);
    if (!ok || !s) return;
    if (lp) {
      lin extra;
      const lin_term* t = lin_terms(lp);
      for (int i = 0; i < lp->count; ++i) extra.push_back({static_cast<int>(t[i].var), t[i].coef});
      std::stable_sort(extra.begin(), extra.end(),
                       [](const cell& a, const cell& b) { return a.var < b.var; });
      lin sorted;
      // Merging cell by cell sums repeated variables: {5: 1}, {2: 3}, {5: 2} ends as {2: 3, 5: 3}.
      for (const cell& c : extra) sorted = merge(sorted, {c});
      l = merge(l, sorted);
    }
    s->k = kind::linear;
    s->l = std::move(l);
  }
};

}  // namespace

// Passes each logical constraint to add as indicator rows. Returns 0 when done, 1 with the
// constraint's index in err[0] when one does not fit the shape, and 3 with add's own code in
// err[0] when add returns non-zero. Rows handed over before a stop are not taken back.
int indicator_constrs_KEL(void* data, add_indicator_fn add, int* err) {
  KEL* k = kel_check("indicator_constrs_KEL", 0);
  if (k->lcon_count <= 0) return 0;
  walker w;
  w.k = k;
  w.base = k->var_total_base;
  w.ndef = k->var_total;
  w.nconst = static_cast<int>(k->const_bytes / 8);
  const std::int64_t nslots = k->slot_bytes / 8 - k->var_total_base;
  w.slots.resize(
      static_cast<std::size_t>(std::max<std::int64_t>(nslots, k->var_total - k->var_total_base)));

  // Defined variables are prepared in ascending order, so a later one can use the lists of earlier
  // ones. Slots between cexp_bc_count and cexp_count stay empty.
  for (int i = 0; i < k->cexp_bc_count; ++i)
    w.prepare(w.base + i, k->defvar[i].code, k->defvar[i].lin);
  for (int i = 0; i < k->cexp1_con_count; ++i)
    w.prepare(w.base + k->cexp_count + i, k->defvar1[i].code, k->defvar1[i].lin);

  std::vector<int> cols;
  std::vector<double> coefs;
  for (int i = 0; i < k->lcon_count; ++i) {
    w.reset();
    kind r;
    lin l;
    const int* code = k->lcon_expr ? k->lcon_expr[i].code : nullptr;
    bool ok = code && w.walk(code, &r, &l) && r == kind::condition;
    const int j = ok ? w.current(w.cond_var) : -1;
    // Every column of every row must still be in the problem.
    for (int t = 0; t < 2 && ok; ++t)
      for (const row_rec& row : w.lists[t])
        for (const cell& c : row.terms) ok = ok && w.current(c.var) >= 0;
    // Checked before the first add for this constraint, so an unsuitable one contributes no rows.
    if (!ok || j < 0) {
      err[0] = i;
      w.reset();
      return 1;
    }
    for (int t = 0; t < 2; ++t) {
      // flag is the complement of the binary value at which the rows must hold. For "y = 0 or
      // rows", cond_v is 0, the rows sit in lists[0] and must hold at y = 1, and flag is 0.
      const int flag = t == 0 ? w.cond_v : 1 - w.cond_v;
      for (const row_rec& row : w.lists[t]) {
        cols.clear();
        coefs.clear();
        for (const cell& c : row.terms) {
          cols.push_back(w.current(c.var));
          coefs.push_back(c.coef);
        }
        const int n = static_cast<int>(cols.size());
        if (int rc = add(data, j, flag, row.sense, n, cols.data(), coefs.data(), row.rhs)) {
          err[0] = rc;
          w.reset();
          return 3;
        }
      }
    }
  }
  w.reset();
  return 0;
}
