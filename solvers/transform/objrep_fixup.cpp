// Values of replaced objectives: factor x (the constraint's body as read,
// without v) + constant, cached by evaluation tag; and the fix-up by which the
// solution writer restores v and the constraint's dual.
#include "solvers/eval/eval.h"
#include "solvers/transform/objrep.h"

namespace {

// The record's value at x; false on an evaluation error.
bool replaced_value(KEL* k, objrep_rec* r, const double* x, int* nerror) {
  if (!eval_point(k, x)) {
    if (nerror) *nerror = 1;
    return false;
  }
  const int tag = eval_workspace(k)->tag;
  if (r->tag == tag) return true;
  const grad_term* lin = r->has_saved ? r->saved : eval_con_cells(k, r->con);
  int ne = 0;
  const double b = eval_con_body(k, r->con, r->code, lin, x, nerror ? nerror : &ne);
  if ((nerror ? *nerror : ne) > 0) return false;
  r->value = r->factor * b + r->k;
  r->tag = tag;
  return true;
}

double objval_replaced(KEL* k, int i, const double* x, int* nerror) {
  objrep_rec* r = objrep_of(k, i);
  if (!r) return i >= 0 && i < k->obj_count ? eval_obj(k, i, x, nerror) : 0;
  return replaced_value(k, r, x, nerror) ? r->value : 0;
}

}  // namespace

void objrep_switch_entries(KEL* k) { k->e.objval = objval_replaced; }

void objrep_fixup(KEL* k, const double* x, double* primal, double* dual) {
  for (int i = 0; i < k->obj_count; ++i) {
    objrep_rec* r = objrep_of(k, i);
    if (!r) continue;
    int ne = 0;
    if (!replaced_value(k, r, x, &ne)) continue;
    primal[r->var] = (r->value - r->f) / r->h;
    if (dual) dual[r->con] = -r->factor;
  }
}
