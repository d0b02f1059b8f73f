/*
 * Decides whether a problem with integer columns bounded at the ends of the 32-bit range would be
 * unbounded if those bounds were infinite. It opens such bounds on a copy of the model, solves a
 * small LP over directions with Clp, and passes the optimal direction to ray_certificate for the
 * final verdict.
 */
#include "optimizer/int_range.h"

#include <cmath>

#include "ClpSimplex.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/lp_certify.h"

namespace opt {
namespace {

constexpr double kIntLow = -2147483648.0, kIntHigh = 2147483647.0;

bool at_range(const model& m, int j, bool upper) {
  if (m.coltype[j] == 'C') return false;
  return upper ? m.ub[j] >= kIntHigh : m.lb[j] <= kIntLow;
}

}  // namespace

bool has_int_range_bounds(const model& m) {
  for (int j = 0; j < m.ncols; ++j)
    if (at_range(m, j, false) || at_range(m, j, true)) return true;
  return false;
}

bool unbounded_past_int_range(const model& m, double tol) {
  model open = m;
  for (int j = 0; j < m.ncols; ++j) {
    if (at_range(m, j, false)) open.lb[j] = -kInf;
    if (at_range(m, j, true)) open.ub[j] = kInf;
  }
  // min c'd over the directions the rows and the remaining bounds allow.
  coin_arrays c = to_coin(open);
  // Each direction entry stays within [-1, 1], so the LP has a finite optimum, and d = 0 is
  // feasible. A column with bounds [0, inf) gets the range [0, 1].
  int n = open.ncols, rows = open.nrows;
  std::vector<double> lo(n), up(n), rlo(rows), rup(rows);
  for (int j = 0; j < n; ++j) {
    lo[j] = std::isfinite(clean_bound(open.lb[j])) ? 0.0 : -1.0;
    up[j] = std::isfinite(clean_bound(open.ub[j])) ? 0.0 : 1.0;
  }
  for (int i = 0; i < rows; ++i) {
    bool free_row = open.rowtype[i] == 'N';
    // A finite row side becomes zero: a'x >= 5 turns into a'd >= 0.
    rlo[i] = !free_row && std::isfinite(clean_bound(open.row_lower(i))) ? 0.0 : -COIN_DBL_MAX;
    rup[i] = !free_row && std::isfinite(clean_bound(open.row_upper(i))) ? 0.0 : COIN_DBL_MAX;
  }
  ClpSimplex s;
  s.setLogLevel(0);
  s.loadProblem(c.matrix, lo.data(), up.data(), c.obj.data(), rlo.data(), rup.data());
  s.setOptimizationDirection(open.sense);
  s.primal();
  if (s.status() != 0) return false;
  return ray_certificate(open, s.primalColumnSolution(), tol);
}

}  // namespace opt
