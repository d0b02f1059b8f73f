// The engines for quadratic problems. Each fills p->res (statuses, counts,
// solution) and runs inside the contained child (contain.h).
#pragma once
#include "optimizer/engine_log.h"
#include "optimizer/quad_check.h"

namespace opt {

// Solves a continuous or relaxed quadratic problem; quadratic_entry decides.
void solve_qp_clp(XPRSprob p, const char* flags, const quad_verdict& v);  // rows linear
void solve_nlp_ipopt(XPRSprob p, const quad_verdict& v);
void solve_minlp_bonmin(XPRSprob p, const quad_verdict& v);

// Sets barrier and no simplex iterations, as interior-point engines leave
// no basis.
inline void interior_counts(results& r, int iterations) {
  r.simplex_iters = 0;
  r.barrier_iters = iterations > 0 ? iterations : 1;
}

// The constraint violation Ipopt's answers keep within: BARPRIMALSTOP, or
// FEASTOL when automatic.
inline double ipopt_primal_tol(XPRSprob p) {
  return p->ctl.d(7035) > 0 ? p->ctl.d(7035) : p->ctl.d(7003);
}

// Output level of the interior-point engines from the output-log control.
inline bool engine_output(XPRSprob p) { return p->ctl.i(8035) != 0; }

}  // namespace opt
