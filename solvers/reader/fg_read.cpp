// fg_read: checks and set-up, the segment loop, and the end-of-file steps.
#include "solvers/reader/fg_read.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "solvers/eval/install.h"
#include "solvers/options/funclib.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"
#include "solvers/reader/segments.h"
#include "solvers/transform/post_read.h"

namespace {

void check_size(KEL* k, int flags) {
  if (k->jac_nonzeros < (std::int64_t(1) << 31)) return;
  if (flags & (READ_BIG_GOFF | READ_COLSTARTS64)) {
    fmt_fprint(console_stream(),
               "\n*** Problem too large (%.g Jacobian nonzeros) for jacval().\n"
               "Recompile KEL with \"#define KEL_big_goff\" added to arith.h.\n",
               double(k->jac_nonzeros));
    return;
  }
  fmt_fprint(console_stream(), "\n*** Problem too large (%.g Jacobian nonzeros)\n",
             double(k->jac_nonzeros));
  kel_exit(1);
}

// Header counts whose sums leave the int range describe no problem that can
// be held; without this check the sums below would overflow.
void check_counts(KEL* k) {
  const std::int64_t vars = std::int64_t{k->var_count} + k->cexp_both_count + k->cexp_con_count +
                            k->cexp_obj_count + k->cexp1_con_count + k->cexp1_obj_count;
  const std::int64_t rows = std::int64_t{k->con_count} + k->lcon_count + k->obj_count;
  const char* what = vars > INT_MAX ? "variables" : rows > INT_MAX ? "constraints" : nullptr;
  if (!what) return;
  fmt_fprint(console_stream(), "\n*** Problem too large (%.g %s)\n",
             double(vars > INT_MAX ? vars : rows), what);
  kel_exit(1);
}

// The arrays the driver normally supplies; made here when it did not, so
// the reader never writes through a null pointer.
void supply_arrays(KEL* k) {
  const std::size_t n = std::size_t(k->var_count), m = std::size_t(k->con_count);
  const std::size_t nz = std::size_t(std::max<std::int64_t>(k->jac_nonzeros, 0));
  if (!k->var_bounds) k->var_bounds = static_cast<double*>(mem_zalloc(k, 2 * n * sizeof(double)));
  if (!k->con_bounds) k->con_bounds = static_cast<double*>(mem_zalloc(k, 2 * m * sizeof(double)));
  if (!k->jac_values) k->jac_values = static_cast<double*>(mem_zalloc(k, nz * sizeof(double)));
  if (!k->jac_rows) k->jac_rows = static_cast<int*>(mem_zalloc(k, nz * sizeof(int)));
  if (!k->jac_col_starts)
    k->jac_col_starts = static_cast<std::int64_t*>(mem_zalloc(k, (n + 1) * sizeof(std::int64_t)));
}

void clear_starts(KEL* k) {
  const std::size_t n = std::size_t(k->var_count), m = std::size_t(k->con_count);
  if (k->dual_start) std::memset(k->dual_start, 0, m * sizeof(double));
  if (k->has_dual_start) std::memset(k->has_dual_start, 0, m);
  if (k->primal_start) std::memset(k->primal_start, 0, n * sizeof(double));
  if (k->has_primal_start) std::memset(k->has_primal_start, 0, n);
}

// One zeroed block for the small per-objective and per-function arrays; the
// expression records come from expr_setup.
void allocate_records(KEL* k) {
  // A negative count in the header reads as none.
  const std::size_t nc = k->con_count, no = k->obj_count, nf = std::max(k->func_count, 0);
  char* p = static_cast<char*>(
      mem_zalloc(k, no * (sizeof(double) + sizeof(grad_term*) + 1) + nf * sizeof(func_rec*)));
  k->obj_constant = reinterpret_cast<double*>(p);
  k->obj_grad = reinterpret_cast<grad_term**>(p + no * sizeof(double));
  k->func_table = reinterpret_cast<func_rec**>(p + no * (sizeof(double) + sizeof(grad_term*)));
  k->obj_sense = reinterpret_cast<unsigned char*>(k->func_table + nf);
  if (k->cc_count > 0) {
    if (!k->con_cvar) k->con_cvar = static_cast<int*>(mem_alloc(k, nc * sizeof(int)));
    std::memset(k->con_cvar, 0, nc * sizeof(int));
  }
}

// Rows of one letter follow one another: each next one is read here when its
// letter is at hand.
void read_rows(read_state* rs, char letter, int count, void (*expr)(read_state*, int)) {
  do {
    int i;
    if (body::read_ints(rs, &i, 1) != 1 || i < 0 || i >= count) bad_line(rs);
    expr(rs, i);
  } while (body::next_letter_is(rs, letter));
}

void read_objective(read_state* rs) {
  KEL* k = rs->problem;
  int v[2];
  if (body::read_ints(rs, v, 2) != 2 || v[0] < 0 || v[0] >= k->obj_count) bad_line(rs);
  const int i = v[0], sense = v[1];
  k->obj_sense[i] = static_cast<unsigned char>(sense);
  expr_read_obj(rs, i);
}

void read_defvar(read_state* rs) {
  KEL* k = rs->problem;
  int v, n, owner;
  if (k->read_items(rs, "%d %d %d", &v, &n, &owner) != 3) bad_line(rs);
  if (v >= k->orig_var_count) v += k->var_total_base - k->orig_var_count;
  if (v < k->var_count || v >= k->var_total || n < 0) bad_line(rs);
  expr_read_defvar(rs, v, n, owner);
}

void read_segments(segment_state* ss) {
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  for (rs->eof_ok = 1;; rs->eof_ok = 1) {
    int c = read_letter(rs);
    if (c == EOF) return;
    rs->eof_ok = 0;
    switch (c) {
      case 'C':
        read_rows(rs, 'C', k->con_count, expr_read_con);
        break;
      case 'L':
        read_rows(rs, 'L', k->lcon_count, expr_read_lcon);
        break;
      case 'O':
        read_objective(rs);
        break;
      case 'V':
        read_defvar(rs);
        break;
      case 'F':
        read_function(rs);
        break;
      case 'G':
        ss->grad_entries_read += read_gradient(rs);
        break;
      case 'J':
        read_jacobian(ss);
        break;
      case 'S':
        read_suffix(rs);
        break;
      case 'r':
        read_bounds(rs, true);
        break;
      case 'b':
        read_bounds(rs, false);
        break;
      case 'k':
        read_col_starts(ss, false);
        break;
      case 'K':
        read_col_starts(ss, true);
        break;
      case 'x':
        read_starts(rs, false);
        break;
      case 'd':
        read_starts(rs, true);
        break;
      default:
        bad_line(rs);
    }
  }
}

// A linear complementarity constraint whose body is a constant v: move v
// into the finite bounds so the body becomes 0.
void shift_complementarity(KEL* k) {
  if (k->nl_cc_count >= k->cc_count || k->nl_con_count >= k->con_count || !k->con_cvar) return;
  for (int i = std::max(k->nl_con_count, 0); i < k->con_count; ++i) {
    int* code = k->con_expr[i].code;
    const int s = code ? expr_const_slot(code) : 0;
    if (!k->con_cvar[i] || s >= 0 || expr_constant(k, s) == 0) continue;
    double* lo = k->con_upper ? &k->con_bounds[i] : &k->con_bounds[2 * i];
    double* up = k->con_upper ? &k->con_upper[i] : lo + 1;
    const double v = expr_constant(k, s);
    bool finite = false;
    if (*lo > -HUGE_VAL) *lo -= v, finite = true;
    if (*up < HUGE_VAL) *up -= v, finite = true;
    if (finite) code[1] = -1;  // [return, slot]: slot -1 holds 0.0
  }
}

// The file may end after any segment, but not before the nonzeros its header
// announced: a file cut at a segment boundary would otherwise be solved as
// the part that was read, with matrix entries never written.
void check_nonzeros(const segment_state& ss) {
  const KEL* k = ss.rs.problem;
  const char* what = nullptr;
  std::int64_t got = 0, want = 0;
  if (k->jac_entries_read < k->jac_nonzeros)
    what = "Jacobian", got = k->jac_entries_read, want = k->jac_nonzeros;
  else if (ss.grad_entries_read < k->grad_nonzeros)
    what = "gradient", got = ss.grad_entries_read, want = k->grad_nonzeros;
  if (!what) return;
  kel_fail(ss.rs.problem, 1, "Premature end of file, line %ld of %s: got %.g of %.g %s nonzeros\n",
           ss.rs.line_no, k->file_name, double(got), double(want), what);
}

}  // namespace

int fg_read(std::FILE* f, int flags) {
  KEL* k = kel_check("fg_read", 2);
  k->reader_flags = flags;
  check_size(k, flags);
  check_counts(k);
  // Summed wide: counts may be negative, and partial sums must not overflow.
  k->cexp_count = int(std::int64_t{k->cexp_both_count} + k->cexp_con_count + k->cexp_obj_count);
  k->cexp1_count = int(std::int64_t{k->cexp1_con_count} + k->cexp1_obj_count);
  k->var_total_base = k->var_count;
  k->var_total = int(std::int64_t{k->var_total_base} + k->cexp_count + k->cexp1_count);
  k->expr_flags = (k->cexp_con_count ? 32 : 0) | (k->cexp_obj_count ? 2 : 0);

  segment_state ss{};
  read_state_init(&ss.rs, k, f);
  expr_setup(&ss.rs);
  if (k->lcon_count > 0 && !(flags & READ_LOGICAL)) {
    fmt_fprint(console_stream(), "Sorry, %s cannot handle %s.\n", progname, "logical constraints");
    kel_exit(7);
  }
  if (k->func_count > 0) attach_functions(k);
  if (k->obj_count < 0 || std::int64_t{k->con_count} + k->obj_count + k->lcon_count <= 0)
    kel_fail(k, 5, "edagread: nc = %d, no = %d, nlcon = %d\n", k->con_count, k->obj_count,
             k->lcon_count);
  clear_starts(k);
  supply_arrays(k);
  allocate_records(k);

  read_segments(&ss);
  check_nonzeros(ss);

  expr_finish(&ss.rs);
  shift_complementarity(k);
  std::fclose(f);
  eval_install(k);
  post_read_adjust(k);
  return 0;
}
