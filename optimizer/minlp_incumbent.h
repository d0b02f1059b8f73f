// A search's integer solution, never taken on the engine's word: checked on
// the loaded problem and turned into results (also in the caller, when the
// child that found it died).
#pragma once
#include <vector>

#include "optimizer/nlp_model.h"
#include "optimizer/problem.h"
#include "optimizer/quad_check.h"

namespace opt {

// Integer or binary.
bool integer_column(const model& m, int j);

// Every bound and row within the primal tolerance, every integer column
// within MIPTOL of an integer, every special ordered set kept.
bool acceptable_incumbent(XPRSprob p, const nlp_model& nlp, const double* x);

// The MIP solution of r (values, slacks, objective) at x.
void set_mip_solution(const nlp_model& nlp, const std::vector<double>& x, results& r);

// The results of a search whose child ended without any (killed after a
// stop request, or dead) but had published a point: search incomplete with
// that solution (MIP status 4), written into r (fresh results), when the
// point passes the checks. Returns false, leaving r alone, when it does not.
bool results_from_incumbent(XPRSprob p, const quad_verdict& v, const std::vector<double>& x,
                            results& r);

}  // namespace opt
