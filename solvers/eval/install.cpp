/*
 * Adapts the evaluation routines to the signatures of the entry table and stores them there,
 * creating the workspace at the same time. An objective or constraint index out of range yields 0
 * and leaves the error indicator untouched.
 */
#include "solvers/eval/install.h"

#include "solvers/eval/eval.h"
#include "solvers/reader/expr.h"

namespace {

double objval(KEL* k, int i, const double* x, int* nerror) {
  if (i < 0 || i >= k->obj_count) return 0;
  return eval_obj(k, i, x, nerror);
}

double conival(KEL* k, int i, const double* x, int* nerror) {
  if (i < 0 || i >= k->con_count) return 0;
  return eval_con_body(k, i, k->con_expr[i].code, eval_con_cells(k, i), x, nerror);
}

void conval(KEL* k, const double* x, double* r, int* nerror) {
  for (int i = 0; i < k->con_count; ++i) {
    r[i] = k->e.conival(k, i, x, nerror);
    // On an error the remaining elements of r keep their old contents.
    if (nerror && *nerror > 0) return;
  }
}

// The result is dropped here, but point_error keeps a failure, and the next evaluation at this
// point reports it.
void xknown(KEL* k, const double* x, int*) { eval_point(k, x); }

}  // namespace

// Derivative entries keep their guards: nothing on this system's path asks
// for gradients, Jacobians or Hessians.
void eval_install(KEL* k) {
  k->e.objval = objval;
  k->e.conival = conival;
  k->e.conval = conval;
  k->e.xknown = xknown;
  k->e.eval_workspace = eval_workspace;
  eval_workspace(k);
}
