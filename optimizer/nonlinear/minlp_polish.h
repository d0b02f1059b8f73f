// A search's integer solution improved over the continuous columns by
// Ipopt, the integer columns fixed.
#pragma once
#include <vector>

#include "optimizer/nlp_model.h"
#include "optimizer/problem.h"

namespace opt {

// Fixes the integer columns at x's rounded values (and the members of sets
// that are zero at zero), solves the convex problem left in the continuous
// columns, and puts the result in x when it is acceptable and no worse.
// time_limit <= 0: none. Returns whether x changed.
bool polish_incumbent(XPRSprob p, const nlp_model& nlp, std::vector<double>& x, double time_limit);

}  // namespace opt
