// Certificates of linear verdicts, checked on the problem as loaded: a
// verdict of the engines is reported only when one of these holds.
#pragma once
#include <string>
#include <vector>

#include "optimizer/model.h"

namespace opt {

struct lp_tolerances {
  double primal;  // FEASTOL, absolute on every bound and row
  double dual;    // OPTIMALITYTOL, relative to the size of each cost (at least 1)
};

// Every bound and row of m holds at x. On failure why names the worst.
bool primal_feasible(const model& m, const double* x, double tol, std::string* why = nullptr);
// The largest amount by which x breaks a bound or a row.
double primal_violation(const model& m, const double* x);

// x is optimal with row duals y and reduced costs dj (derivatives of the
// objective in the problem's own sense): x feasible, dj = c - A'y, and the
// signs of y and dj allowed by the bounds that hold (complementary
// slackness).
bool optimal_certificate(const model& m, const double* x, const double* y, const double* dj,
                         const lp_tolerances& t, std::string* why = nullptr);

// The same for an interior point (barrier without crossover), where
// complementarity holds only in the limit: x feasible, dj = c - A'y, no
// reduced cost or dual whose sign an infinite bound forbids, and the duality
// gap within OPTIMALITYTOL of the objective.
bool interior_certificate(const model& m, const double* x, const double* y, const double* dj,
                          const lp_tolerances& t, std::string* why = nullptr);

// The bound on the objective that duals y and reduced costs dj prove (a
// lower bound when minimizing): each multiplier times the limit its sign
// takes. False when dj is not c - A'y or a multiplier needs an infinite
// limit. scale: the sum of the terms' magnitudes.
bool dual_bound(const model& m, const double* y, const double* dj, const lp_tolerances& t,
                double* bound, double* scale = nullptr, std::string* why = nullptr);

// y (one entry per row, either sign) proves that no x meets the rows and
// bounds: the largest value of (A'y)'x over the bounds lies below the
// smallest of y'r over the row limits.
// With gap, the least amount by which every point breaks some row or bound,
// as the ray implies.
bool farkas_certificate(const model& m, const double* y, double* gap = nullptr);

// d is a direction of improvement every point of the problem may move
// along without end: bounds and rows kept (A d within the rows' directions)
// and c'd improving in the problem's sense.
bool ray_certificate(const model& m, const double* d, double tol);

// The largest magnitude in x.
double largest(const std::vector<double>& x);
// The size of the problem's finite data below 1e9: bounds, right-hand
// sides, ranges.
double data_size(const model& m);

// dj = c - A'y, the reduced costs the duals y imply.
void implied_reduced_costs(const model& m, const double* y, double* dj);

// c'x.
double objective_at(const model& m, const double* x);

}  // namespace opt
