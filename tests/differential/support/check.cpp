/*
 * Measures how far a point is from satisfying a problem, and whether given duals fit it. violation
 * keeps the worst scaled miss over bounds, integrality, rows and structure; feasible compares that
 * number with a tolerance, and rhs_violation starts from it and measures the rows again on a
 * stricter scale. dual_fault works from gradients instead, checking rows first and then columns,
 * and returns the first fault it meets. It does not test feasibility, so a complete judgement
 * needs both.
 */
#include "check.h"

#include <algorithm>
#include <cmath>

#include "structure.h"

namespace {
constexpr double kIntTol = 1e-5;  // the driver's default integrality tolerance is 5e-6

// The gradient of a'x + x'Qx / 2, which takes Q to be symmetric; the half matches row_scale.
std::vector<double> row_grad(const problem& p, int i, const std::vector<double>& x) {
  std::vector<double> g = p.a[i];
  if (!p.q[i].empty())
    for (int j = 0; j < p.n; ++j)
      for (int k = 0; k < p.n; ++k) g[j] += p.q[i][j][k] * x[k];
  return g;
}

// The largest term sets the scale, at least 1. For 1e6 x0 - 1e6 x1 at (1, 1) it is 1e6, so a miss
// of 0.5 counts as 5e-7. Infinite limits are skipped, as they would shrink every miss to nothing.
double row_scale(const problem& p, int i, const std::vector<double>& x) {
  double s = 1;
  for (int j = 0; j < p.n; ++j) s = std::max(s, std::fabs(p.a[i][j] * x[j]));
  if (!p.q[i].empty()) {
    double qq = 0;
    for (int j = 0; j < p.n; ++j)
      for (int k = 0; k < p.n; ++k) qq += std::fabs(p.q[i][j][k] * x[j] * x[k]);
    s = std::max(s, qq / 2);
  }
  for (double b : {p.rlo[i], p.rup[i]})
    if (std::isfinite(b)) s = std::max(s, std::fabs(b));
  return s;
}
}  // namespace

double rhs_violation(const problem& p, const std::vector<double>& x) {
  if (int(x.size()) != p.n) return INFINITY;
  double worst = violation(p, x);  // bounds and integrality as there
  for (int i = 0; i < p.m; ++i) {
    double act = p.activity(i, x);
    // Terms of the row play no part: with limits of 0 the scale is 1, and a miss of 0.5 counts in
    // full.
    double s = std::max({1.0, std::isfinite(p.rlo[i]) ? std::fabs(p.rlo[i]) : 0.0,
                         std::isfinite(p.rup[i]) ? std::fabs(p.rup[i]) : 0.0});
    worst = std::max({worst, (p.rlo[i] - act) / s, (act - p.rup[i]) / s});
  }
  return std::isnan(worst) ? INFINITY : worst;
}

double violation(const problem& p, const std::vector<double>& x, std::string* where) {
  double worst = 0;
  auto note = [&](double v, const std::string& w) {
    // A NaN compares false with worst and would go unnoticed, so it counts as infinite.
    if (std::isnan(v)) v = INFINITY;
    if (v > worst) {
      worst = v;
      if (where) *where = w;
    }
  };
  if (int(x.size()) != p.n) {
    note(INFINITY, "point size");
    return worst;
  }
  for (int j = 0; j < p.n; ++j) {
    double s = std::max({1.0, std::isfinite(p.lo[j]) ? std::fabs(p.lo[j]) : 0.0,
                         std::isfinite(p.up[j]) ? std::fabs(p.up[j]) : 0.0});
    note((p.lo[j] - x[j]) / s, "lower bound of x" + std::to_string(j));
    note((x[j] - p.up[j]) / s, "upper bound of x" + std::to_string(j));
    // Rescaled so that a distance of kIntTol counts as 1e-6 like the other misses: 2.00002 gives
    // about 2e-6.
    if (p.integer[j])
      note(std::fabs(x[j] - std::round(x[j])) / kIntTol * 1e-6,
           "integrality of x" + std::to_string(j));
  }
  for (int i = 0; i < p.m; ++i) {
    double act = p.activity(i, x), s = row_scale(p, i, x);
    note((p.rlo[i] - act) / s, "lower side of row " + std::to_string(i));
    note((act - p.rup[i]) / s, "upper side of row " + std::to_string(i));
  }
  std::string w;
  // note takes w by reference, so it sees the text written by structure_violation whatever the
  // order of evaluation.
  note(structure_violation(p, x, &w), w);
  return worst;
}

bool feasible(const problem& p, const std::vector<double>& x, double tol) {
  return violation(p, x) <= tol;
}

std::string dual_fault(const problem& p, const std::vector<double>& x,
                       const std::vector<double>& y) {
  if (int(y.size()) != p.m) return "dual count " + std::to_string(y.size());
  const double sg = p.maximize ? -1 : 1;  // in minimizing terms
  // Reduced costs d = grad f - sum y_i grad g_i.
  std::vector<double> d(p.n), gf(p.n);
  // Tracks the largest term in the sums for d, because rounding grows with the terms that cancel:
  // with terms of 1e6, reduced costs up to 10 pass as zero.
  double dscale = 1;
  for (int j = 0; j < p.n; ++j) {
    gf[j] = p.c[j];
    if (!p.h.empty())
      for (int k = 0; k < p.n; ++k) gf[j] += p.h[j][k] * x[k];
    d[j] = gf[j];
    dscale = std::max(dscale, std::fabs(gf[j]));
  }
  for (int i = 0; i < p.m; ++i) {
    std::vector<double> g = row_grad(p, i, x);
    for (int j = 0; j < p.n; ++j) {
      d[j] -= y[i] * g[j];
      dscale = std::max(dscale, std::fabs(y[i] * g[j]));
    }
  }
  const double tol = 1e-5;
  for (int i = 0; i < p.m; ++i) {
    double yi = sg * y[i];
    if (std::fabs(yi) <= tol * dscale) continue;
    double act = p.activity(i, x), s = row_scale(p, i, x);
    // Minimizing: a positive dual needs the row at its lower side.
    double b = yi > 0 ? p.rlo[i] : p.rup[i];
    // A dual that points to an infinite side has nothing to hold it there.
    if (!std::isfinite(b))
      return "row " + std::to_string(i) + ": dual " + std::to_string(y[i]) + " has the wrong sign";
    if (std::fabs(act - b) > tol * s)
      return "row " + std::to_string(i) + ": dual " + std::to_string(y[i]) +
             " on a row that is not at that side (activity " + std::to_string(act) + ")";
  }
  for (int j = 0; j < p.n; ++j) {
    double dj = sg * d[j];
    if (std::fabs(dj) <= tol * dscale) continue;
    // In minimizing terms a positive reduced cost needs x at its lower bound, a negative one at
    // its upper; strictly between them it must be about zero.
    double b = dj > 0 ? p.lo[j] : p.up[j];
    double s = std::max(1.0, std::fabs(x[j]));
    if (!std::isfinite(b) || std::fabs(x[j] - b) > tol * s)
      return "column " + std::to_string(j) + ": reduced cost " + std::to_string(d[j]) +
             " at value " + std::to_string(x[j]) + " (stationarity fails)";
  }
  return "";
}

// Relative for large values, absolute below 1: 1000000 and 1000000.5 agree, 0 and 0.00001 do not.
bool same_objective(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool better(const problem& p, double a, double b) {
  if (same_objective(a, b)) return false;
  return p.maximize ? a > b : a < b;
}
