// Integer columns bounded by the ends of the 32-bit int range: callers that
// cannot pass an infinite integer bound pass those instead, so a search's
// answer is judged as if they were infinite.
#pragma once
#include "optimizer/model.h"

namespace opt {

// True when some integer column has a bound at or beyond the int range.
bool has_int_range_bounds(const model& m);
// The relaxation with those bounds removed has an improving ray (checked):
// with an integer solution, the problem is then unbounded.
bool unbounded_past_int_range(const model& m, double tol);

}  // namespace opt
