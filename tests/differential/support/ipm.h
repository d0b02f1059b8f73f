// A dense primal-dual interior method in long double for small convex
// problems: quadratic objective, linear and convex quadratic rows. It has
// no infeasibility or unboundedness detection: it either converges or says
// it did not; its point is checked by the caller before it is believed.
#pragma once
#include <vector>

#include "problem.h"

struct ipm_result {
  bool converged = false;
  std::vector<double> x;
  double objective = 0;
  int iterations = 0;
};

ipm_result solve_ipm(const problem& p);
