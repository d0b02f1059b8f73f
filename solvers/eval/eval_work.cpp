// The evaluation workspace: the point, the value slots of variables and
// defined variables, and the values of objectives and constraint bodies.
#include <cstring>

#include "solvers/eval/eval.h"
#include "solvers/eval/eval_run.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/con_grad.h"

namespace {

bool defvar_value(eval_work* w, int slot, const int* code, const lin_part* lin) {
  double r;
  // On failure the slot keeps its former value.
  if (!run_code(w->v, code, &r)) return false;
  if (lin) {
    const lin_term* t = lin_terms(lin);
    for (int i = 0; i < lin->count; ++i) r += t[i].coef * w->v[t[i].var];
  }
  w->v[slot] = r;
  return true;
}

// Evaluates defined variables first to end-1 in ascending order, so code can read the slots of
// entries before it. The shared groups lie one after another: with cexp_both_count 2,
// cexp_bc_count 5 and cexp_obj_count 3, entries 0-1 serve both kinds, 2-4 constraints and 5-7
// objectives.
bool shared_range(KEL* k, eval_work* w, int first, int end) {
  for (int i = first; i < end; ++i)
    if (!defvar_value(w, k->var_total_base + i, k->defvar[i].code, k->defvar[i].lin)) return false;
  return true;
}

bool private_range(KEL* k, eval_work* w, const expr_rec& e) {
  // Slots run in the order variables, shared defined variables, private ones, so the private ones
  // start after all cexp_count shared entries.
  const int base = k->var_total_base + k->cexp_count;
  for (int j = e.cexp1_first; j < e.cexp1_first + e.cexp1_count; ++j)
    if (j >= 0 && j < k->cexp1_count &&
        !defvar_value(w, base + j, k->defvar1[j].code, k->defvar1[j].lin))
      return false;
  return true;
}

// Cells whose number is outside the variable slots are skipped; a negative one would otherwise
// read a constant.
double linear_value(const KEL* k, const eval_work* w, const grad_term* g) {
  double s = 0;
  for (; g; g = g->next)
    if (g->varno >= 0 && g->varno < k->var_total_base) s += g->coef * w->v[g->varno];
  return s;
}

// An error: the indicator takes level 1, or without one the run ends.
double failed(const char* what, int i, int* nerror) {
  // A null pointer or a negative value in the indicator means the caller cannot take an error, so
  // the run ends with a message.
  if (nerror && *nerror >= 0) {
    *nerror = 1;
    return 0;
  }
  fmt_fprint(console_stream(), "\nError evaluating %s %d: division by zero.\n", what, i + 1);
  kel_exit(1);
}

double succeeded(double r, int* nerror) {
  if (nerror && *nerror >= 0) *nerror = 0;
  return r;
}

}  // namespace

// Without lists (nothing needed them yet) they are made from the matrix.
const grad_term* eval_con_cells(KEL* k, int i) {
  if (!k->con_grad0 && !k->con_grad) build_con_grad(k);
  return k->con_grad0 ? k->con_grad0[i] : k->con_grad[i];
}

eval_work* eval_workspace(KEL* k) {
  if (k->eval_ws) return k->eval_ws;
  const std::size_t nc = static_cast<std::size_t>(k->const_bytes / 8);
  std::size_t ns = static_cast<std::size_t>(k->slot_bytes / 8);
  // The slots must at least hold every variable and defined variable, even if slot_bytes says
  // less.
  if (ns < static_cast<std::size_t>(k->var_total)) ns = static_cast<std::size_t>(k->var_total);
  const std::size_t nv = static_cast<std::size_t>(k->var_count);
  auto* w = static_cast<eval_work*>(mem_zalloc(k, sizeof(eval_work)));
  auto* d = static_cast<double*>(mem_zalloc(k, (nv + nc + ns + 2) * sizeof(double)));
  w->nvar = k->var_count;
  w->point = d;
  // One array holds the point, the constants and the slots, in that order. With 3 variables and 2
  // constants, v is d + 5, so v[-2] is the first constant and v[-1] the last.
  w->v = d + nv + nc;
  if (nc) std::memcpy(d + nv, k->constants, nc * sizeof(double));
  // Variables that no entry of x maps to keep these start values.
  if (k->primal_start) std::memcpy(w->v, k->primal_start, nv * sizeof(double));
  const std::size_t tags = static_cast<std::size_t>(k->obj_count) + k->orig_con_count;
  w->obj_tag = static_cast<int*>(mem_zalloc(k, (tags + 1) * sizeof(int)));
  w->con_tag = w->obj_tag + k->obj_count;
  w->fresh = true;
  k->eval_ws = w;
  return w;
}

bool eval_point(KEL* k, const double* x) {
  eval_work* w = eval_workspace(k);
  // var_count may differ from its value when the workspace was made, and the point copy has room
  // for nvar entries only.
  const int n = k->var_count < w->nvar ? k->var_count : w->nvar;
  const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(double);
  // A repeated point costs only this comparison, and its remembered error is returned again. The
  // fresh test is needed because the first x could equal the initial contents of point.
  if (!w->fresh && !std::memcmp(x, w->point, bytes)) return !w->point_error;
  w->fresh = false;
  std::memcpy(w->point, x, bytes);
  // x is in current order while the code uses slot numbers: var_map[0] == 4 puts x[0] into v[4].
  for (int j = 0; j < n; ++j) w->v[k->var_map ? k->var_map[j] : j] = x[j];
  ++w->tag;
  if (k->expr_flags & 32) w->stale_con = true;
  if (k->expr_flags & 2) w->stale_obj = true;
  w->point_error = !shared_range(k, w, 0, k->cexp_both_count);
  return !w->point_error;
}

double eval_con_body(KEL* k, int i, const int* code, const grad_term* lin, const double* x,
                     int* nerror) {
  eval_work* w = eval_workspace(k);
  if (!eval_point(k, x)) return failed("constraint", i, nerror);
  // The constraint group is evaluated on the first request at a point and then shared by the other
  // constraints. After an error the flag stays set, so the next request tries again.
  if (w->stale_con) {
    if (!shared_range(k, w, k->cexp_both_count, k->cexp_bc_count))
      return failed("constraint", i, nerror);
    w->stale_con = false;
  }
  double r = 0;
  // Private defined variables come before the body, whose code may read their slots. Null code
  // leaves r at 0, a purely linear body.
  if (!private_range(k, w, k->con_expr[i]) || (code && !run_code(w->v, code, &r)))
    return failed("constraint", i, nerror);
  // Reached only on success, so the tag tells at which point the body was last evaluated.
  w->con_tag[i] = w->tag;
  return succeeded(r + linear_value(k, w, lin), nerror);
}

double eval_obj(KEL* k, int i, const double* x, int* nerror) {
  eval_work* w = eval_workspace(k);
  if (!eval_point(k, x)) return failed("objective", i, nerror);
  if (w->stale_obj) {
    // Objective entries follow the constraint ones; evaluating constraints alone never runs them.
    if (!shared_range(k, w, k->cexp_bc_count, k->cexp_bc_count + k->cexp_obj_count))
      return failed("objective", i, nerror);
    w->stale_obj = false;
  }
  const expr_rec& e = k->obj_expr[i];
  double r = 0;
  if (!private_range(k, w, e) || (e.code && !run_code(w->v, e.code, &r)))
    return failed("objective", i, nerror);
  w->obj_tag[i] = w->tag;
  return succeeded(r + linear_value(k, w, k->obj_grad[i]), nerror);
}
