// The mixed-integer engine: Cbc's standard driver with cuts and heuristics.
#pragma once
#include "optimizer/problem.h"

namespace opt {

// Solves the problem as a mixed-integer one (a linear problem without
// integer columns goes to the linear engine) and records the results.
int solve_mip(XPRSprob p, const char* flags);

}  // namespace opt
