// Judging a point against the problem record: feasibility (scaled), and the
// optimality conditions with the duals in the solution file's convention
// (a row's dual is the objective's rate of change in the row's bound).
#pragma once
#include <string>
#include <vector>

#include "problem.h"

// Largest scaled violation of a row, a bound, or (for integer columns)
// integrality; where names it.
double violation(const problem& p, const std::vector<double>& x, std::string* where = nullptr);
// The same with rows scaled by their limits only: a huge point cannot hide
// a violation behind the size of its terms. A refutation of "infeasible"
// must pass this too.
double rhs_violation(const problem& p, const std::vector<double>& x);
bool feasible(const problem& p, const std::vector<double>& x, double tol);

// "" when the duals y (problem row order) fit x; otherwise what does not.
std::string dual_fault(const problem& p, const std::vector<double>& x,
                       const std::vector<double>& y);

// Whether a and b agree to the relative objective tolerance.
bool same_objective(double a, double b);
// Whether a is better than b by more than that tolerance.
bool better(const problem& p, double a, double b);
