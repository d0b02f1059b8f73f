// The mixed-integer engine: Cbc's standard driver with cuts and heuristics.
#pragma once
#include "optimizer/problem.h"

namespace opt {

// Solves the problem as a mixed-integer one (a linear problem without
// integer columns goes to the linear engine) and records the results.
int solve_mip(XPRSprob p, const char* flags);

// The MIP status and solution of a problem solved without a search, read
// from its LP status: an optimum is the MIP's optimum, or with
// relaxation_only (flag "l") just a solved relaxation.
void mip_from_lp(results& r, bool relaxation_only);

}  // namespace opt
