/*
 * Judges claimed answers by recomputing Ax and A'y from the model's own matrix instead of relying
 * on the engine's status. Both products read two stores, the loaded matrix by column and the added
 * rows by row. The two optimality certificates share one primal check; then one tests signs
 * against the active bounds, the other compares the objective with the value from dual_bound. The
 * infeasibility and ray certificates first scale their vector to a largest entry of 1, so their
 * fixed tolerances keep their meaning. Nothing is kept between calls.
 */
#include "optimizer/lp_certify.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "optimizer/num_text.h"

namespace opt {

namespace {

std::string num(double v) { return num_text(v, 6); }

// Row activities of x and their magnitudes sum |a_ij x_j| (the scale of the
// rounding in each activity).
void activities(const model& m, const double* x, std::vector<double>& act,
                std::vector<double>& mag) {
  act.assign(m.nrows, 0.0);
  mag.assign(m.nrows, 0.0);
  for (int j = 0; j < m.ncols; ++j) {
    double v = x[j];
    if (v == 0) continue;
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) {
      double t = m.val[k] * v;
      act[m.rowind[k]] += t;
      mag[m.rowind[k]] += std::fabs(t);
    }
  }
  // Added rows count from 0 in add_start but follow the loaded rows in act: with loaded_rows 3 and
  // nrows 5, r takes 0 and 1 and fills act[3] and act[4].
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k) {
      double t = m.add_val[k] * x[m.add_col[k]];
      act[m.loaded_rows + r] += t;
      mag[m.loaded_rows + r] += std::fabs(t);
    }
}

// A'y and sum |a_ij y_i| per column.
void transposed(const model& m, const double* y, std::vector<double>& u, std::vector<double>& mag) {
  u.assign(m.ncols, 0.0);
  mag.assign(m.ncols, 0.0);
  for (int j = 0; j < m.ncols; ++j) {
    double s = 0, a = 0;
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) {
      double t = m.val[k] * y[m.rowind[k]];
      s += t;
      a += std::fabs(t);
    }
    u[j] = s;
    mag[j] = a;
  }
  // Must follow the column loop, which assigns u and mag; this one adds to them.
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r) {
    double yr = y[m.loaded_rows + r];
    if (yr == 0) continue;
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k) {
      double t = m.add_val[k] * yr;
      u[m.add_col[k]] += t;
      mag[m.add_col[k]] += std::fabs(t);
    }
  }
}

double lower_of(const model& m, int i) { return clean_bound(m.row_lower(i)); }
// An N row limits nothing, so its upper limit is infinite. lower_of has no such case: callers must
// skip N rows or supply -kInf themselves.
double upper_of(const model& m, int i) {
  return m.rowtype[i] == 'N' ? kInf : clean_bound(m.row_upper(i));
}

// How far v lies outside [lo, up], as a multiple of the allowed tolerance:
// absolute, as the engines' own, plus the rounding of a sum of magnitude mag.
double excess(double v, double lo, double up, double tol, double mag) {
  // A result above 1 means broken. With up = 10, tol = 1e-6 and mag = 0, v = 10.000002 gives about
  // 2. An infinite limit makes its difference -infinity, which the 0.0 in the maximum absorbs.
  double allowed = tol + 1e-13 * (mag + std::fabs(v));
  return std::max({0.0, lo - v, v - up}) / allowed;
}

// An infinite bound is never near, so it cannot justify the sign of a multiplier.
bool near_bound(double v, double b, double tol) {
  return std::isfinite(b) && std::fabs(v - b) <= tol + 1e-13 * std::fabs(b);
}

bool check_primal(const model& m, const double* x, const std::vector<double>& act,
                  const std::vector<double>& mag, double tol, std::string* why) {
  for (int j = 0; j < m.ncols; ++j) {
    // Finiteness is tested first because a NaN would make the comparison with 1 false and so pass.
    // The scan stops at the first failure, columns before rows, and why describes that one.
    if (!std::isfinite(x[j]) ||
        excess(x[j], clean_bound(m.lb[j]), clean_bound(m.ub[j]), tol, 0) > 1) {
      if (why) *why = "column " + std::to_string(j) + " at " + num(x[j]) + " breaks its bounds";
      return false;
    }
  }
  for (int i = 0; i < m.nrows; ++i) {
    if (m.rowtype[i] == 'N') continue;
    if (!std::isfinite(act[i]) || excess(act[i], lower_of(m, i), upper_of(m, i), tol, mag[i]) > 1) {
      if (why) *why = "row " + std::to_string(i) + " at " + num(act[i]) + " breaks its limits";
      return false;
    }
  }
  return true;
}

}  // namespace

double objective_at(const model& m, const double* x) {
  double s = 0;
  for (int j = 0; j < m.ncols; ++j) s += m.obj[j] * x[j];
  return s;
}

double primal_violation(const model& m, const double* x) {
  std::vector<double> act, mag;
  activities(m, x, act, mag);
  // Starts at 0, so a point strictly inside its limits gives 0, not a negative distance. No
  // tolerance or rounding allowance is taken off.
  double worst = 0;
  for (int j = 0; j < m.ncols; ++j)
    worst = std::max({worst, clean_bound(m.lb[j]) - x[j], x[j] - clean_bound(m.ub[j])});
  for (int i = 0; i < m.nrows; ++i)
    if (m.rowtype[i] != 'N')
      worst = std::max({worst, lower_of(m, i) - act[i], act[i] - upper_of(m, i)});
  return worst;
}

double largest(const std::vector<double>& x) {
  // An empty vector gives 0, and NaN entries are passed over because std::max keeps v when the
  // comparison is false.
  double v = 0;
  for (double e : x) v = std::max(v, std::fabs(e));
  return v;
}

double data_size(const model& m) {
  double v = 0;
  auto take = [&](double e) {
    if (std::isfinite(e) && std::fabs(e) < 1e9) v = std::max(v, std::fabs(e));
  };
  for (int j = 0; j < m.ncols; ++j) {
    take(m.lb[j]);
    take(m.ub[j]);
  }
  for (int i = 0; i < m.nrows; ++i) {
    take(m.rhs[i]);
    if (!m.range.empty()) take(m.range[i]);
  }
  return v;
}

void implied_reduced_costs(const model& m, const double* y, double* dj) {
  std::vector<double> u, umag;
  transposed(m, y, u, umag);
  for (int j = 0; j < m.ncols; ++j) dj[j] = m.obj[j] - u[j];
}

bool primal_feasible(const model& m, const double* x, double tol, std::string* why) {
  std::vector<double> act, mag;
  activities(m, x, act, mag);
  return check_primal(m, x, act, mag, tol, why);
}

bool optimal_certificate(const model& m, const double* x, const double* y, const double* dj,
                         const lp_tolerances& t, std::string* why) {
  std::vector<double> act, mag;
  activities(m, x, act, mag);
  if (!check_primal(m, x, act, mag, t.primal, why)) return false;
  std::vector<double> u, umag;
  transposed(m, y, u, umag);
  // Multiplying by the sense lets the sign tests below read as for a minimization.
  const double s = m.sense;
  for (int j = 0; j < m.ncols; ++j) {
    double d = m.obj[j] - u[j];
    // A cost of 500 with t.dual = 1e-6 allows 5e-4; the second term covers rounding when large
    // products cancel in A'y.
    double tol = t.dual * std::max(1.0, std::fabs(m.obj[j])) + 1e-12 * umag[j];
    if (!std::isfinite(dj[j]) || std::fabs(dj[j] - d) > tol) {
      if (why)
        *why = "reduced cost of column " + std::to_string(j) + " is " + num(dj[j]) +
               ", c - A'y gives " + num(d);
      return false;
    }
    double lo = clean_bound(m.lb[j]), up = clean_bound(m.ub[j]);
    // A fixed column cannot move, so either sign of its reduced cost is optimal.
    if (lo == up) continue;
    bool at_lo = near_bound(x[j], lo, t.primal), at_up = near_bound(x[j], up, t.primal);
    double sd = s * d;
    // When minimizing, d = 2 means that lowering x by 1 gains 2, so it is allowed only where the
    // lower bound stops x. A negative d needs the upper bound in the same way.
    if ((sd < -tol && !at_up) || (sd > tol && !at_lo)) {
      if (why)
        *why = "reduced cost " + num(d) + " of column " + std::to_string(j) + " at " + num(x[j]) +
               " is not optimal";
      return false;
    }
  }
  for (int i = 0; i < m.nrows; ++i) {
    if (!std::isfinite(y[i])) {
      if (why) *why = "dual of row " + std::to_string(i) + " is not finite";
      return false;
    }
    // With both limits infinite an N row is never at a limit, so its dual must be zero within
    // t.dual.
    double lo = m.rowtype[i] == 'N' ? -kInf : lower_of(m, i), up = upper_of(m, i);
    if (lo == up) continue;
    // The activity is a rounded sum, so the distance allowed grows with the size of its terms.
    bool at_lo = near_bound(act[i], lo, t.primal + 1e-12 * mag[i]),
         at_up = near_bound(act[i], up, t.primal + 1e-12 * mag[i]);
    double sy = s * y[i];
    if ((sy < -t.dual && !at_up) || (sy > t.dual && !at_lo)) {
      if (why)
        *why = "dual " + num(y[i]) + " of row " + std::to_string(i) + " at " + num(act[i]) +
               " is not optimal";
      return false;
    }
  }
  return true;
}

bool dual_bound(const model& m, const double* y, const double* dj, const lp_tolerances& t,
                double* bound, double* scale_out, std::string* why) {
  std::vector<double> u, umag;
  transposed(m, y, u, umag);
  const double s = m.sense;
  // Each multiplier times the bound its sign takes.
  double dual_obj = 0, scale = 0;
  // When minimizing over [3, 10], a multiplier of 2 takes the lower limit and adds 6, and -2 takes
  // the upper and adds -20. When maximizing, 2 takes the upper limit and adds 20, which gives an
  // upper bound on the objective.
  auto take = [&](double mult, double lo, double up, double tol, const char* what, int k) {
    double sm = s * mult;
    if (std::fabs(sm) <= tol) return true;  // treated as zero
    double b = sm > 0 ? lo : up;
    if (!std::isfinite(b)) {
      if (why)
        *why = std::string(what) + " " + std::to_string(k) + " has a multiplier " + num(mult) +
               " its bounds forbid";
      return false;
    }
    dual_obj += mult * b;
    scale += std::fabs(mult * b);
    return true;
  };
  for (int j = 0; j < m.ncols; ++j) {
    double d = m.obj[j] - u[j];
    double tol = t.dual * std::max(1.0, std::fabs(m.obj[j])) + 1e-12 * umag[j];
    if (!std::isfinite(dj[j]) || std::fabs(dj[j] - d) > tol) {
      if (why)
        *why = "reduced cost of column " + std::to_string(j) + " is " + num(dj[j]) +
               ", c - A'y gives " + num(d);
      return false;
    }
    // The recomputed d is used, not dj, so the bound rests on y alone once dj has matched.
    if (!take(d, clean_bound(m.lb[j]), clean_bound(m.ub[j]), tol, "column", j)) return false;
  }
  for (int i = 0; i < m.nrows; ++i) {
    // Leaves why unchanged, so a caller cannot count on a message after false. The bound and scale
    // outputs are not written on failure either.
    if (!std::isfinite(y[i])) return false;
    if (m.rowtype[i] == 'N') continue;
    if (!take(y[i], lower_of(m, i), upper_of(m, i), t.dual, "row", i)) return false;
  }
  *bound = dual_obj;
  if (scale_out) *scale_out = scale;
  return true;
}

bool interior_certificate(const model& m, const double* x, const double* y, const double* dj,
                          const lp_tolerances& t, std::string* why) {
  std::vector<double> act, mag;
  activities(m, x, act, mag);
  if (!check_primal(m, x, act, mag, t.primal, why)) return false;
  double dual_obj = 0, scale = 0;
  if (!dual_bound(m, y, dj, t, &dual_obj, &scale, why)) return false;
  double primal_obj = objective_at(m, x);
  double gap = std::fabs(primal_obj - dual_obj);
  // Scale matters when large terms cancel: an objective of 2000 with scale 5e6 and t.dual 1e-6
  // allows a gap of 5e-3 instead of 2e-3.
  if (gap > t.dual * std::max({1.0, std::fabs(primal_obj), 1e-3 * scale})) {
    if (why) *why = "duality gap " + num(gap) + " at objective " + num(primal_obj);
    return false;
  }
  return true;
}

bool farkas_certificate(const model& m, const double* y_in, double* gap) {
  double ynorm = 0;
  for (int i = 0; i < m.nrows; ++i) {
    if (!std::isfinite(y_in[i])) return false;
    ynorm = std::max(ynorm, std::fabs(y_in[i]));
  }
  // A zero vector proves nothing and could not be scaled.
  if (ynorm == 0) return false;
  std::vector<double> y(m.nrows);
  // N rows have no limits to contribute, so their entries are dropped before A'y is formed.
  for (int i = 0; i < m.nrows; ++i) y[i] = m.rowtype[i] == 'N' ? 0.0 : y_in[i] / ynorm;
  std::vector<double> u, umag;
  transposed(m, y.data(), u, umag);
  // The ray may come with either sign convention, so both are tried.
  for (double sign : {1.0, -1.0}) {
    // Smallest y'r over the row limits, largest (A'y)'x over the bounds.
    double lo = 0, hi = 0, mag = 0;
    bool ok = true;
    for (int i = 0; i < m.nrows && ok; ++i) {
      double yi = sign * y[i];
      if (std::fabs(yi) <= 1e-13) continue;
      double b = yi > 0 ? lower_of(m, i) : upper_of(m, i);
      if (!std::isfinite(b)) {
        ok = false;
        break;
      }
      lo += yi * b;
      mag += std::fabs(yi * b);
    }
    for (int j = 0; j < m.ncols && ok; ++j) {
      double uj = sign * u[j];
      double b = uj > 0 ? clean_bound(m.ub[j]) : clean_bound(m.lb[j]);
      if (!std::isfinite(b)) {
        // An infinite bound spoils the proof unless uj is only rounding noise; small entries with
        // a finite bound are still counted.
        if (std::fabs(uj) <= 1e-11 * std::max(1.0, umag[j])) continue;  // zero up to rounding
        ok = false;
        break;
      }
      hi += uj * b;
      mag += std::fabs(uj * b);
    }
    // For a row x >= 5 with 0 <= x <= 3 and y = 1, lo is 5 and hi is 3. The difference of 2 far
    // exceeds the margin, so no x fits.
    if (ok && lo - hi > 1e-9 * (1 + mag)) {
      if (gap) {  // rows and bounds may each be off by the amount
        // In that example l1 is 1 + 1, so the gap is 1: x = 4 misses both the row and the bound by
        // 1, and no point does better.
        double l1 = 0;
        for (int i = 0; i < m.nrows; ++i) l1 += std::fabs(y[i]);
        for (int j = 0; j < m.ncols; ++j) l1 += std::fabs(u[j]);
        *gap = (lo - hi) / l1;
      }
      return true;
    }
  }
  return false;
}

bool ray_certificate(const model& m, const double* d_in, double tol) {
  double dn = 0;
  for (int j = 0; j < m.ncols; ++j) {
    if (!std::isfinite(d_in[j])) return false;
    dn = std::max(dn, std::fabs(d_in[j]));
  }
  // A zero direction moves nowhere, and the division below needs a nonzero dn.
  if (dn == 0) return false;
  std::vector<double> d(d_in, d_in + m.ncols);
  for (double& v : d) v /= dn;
  double cd = 0, cmag = 0, cmax = 0;
  for (int j = 0; j < m.ncols; ++j) {
    // Moving down without end would cross a finite lower bound, whatever its value; the next line
    // does the same for upper bounds. The starting point is not examined, so a caller needs a
    // feasible point as well to conclude that the problem is unbounded.
    if (std::isfinite(clean_bound(m.lb[j])) && d[j] < -tol) return false;
    if (std::isfinite(clean_bound(m.ub[j])) && d[j] > tol) return false;
    cd += m.obj[j] * d[j];
    cmag += std::fabs(m.obj[j] * d[j]);
    // Only costs of columns that move count. With tol 1e-6 and a largest such cost of 100, the
    // gain must exceed 1e-4.
    if (d[j] != 0) cmax = std::max(cmax, std::fabs(m.obj[j]));
  }
  // The gain must stand above what components within the tolerance give: a
  // costless ray plus a component of 1e-7 where the rows allow none had
  // passed as improving.
  if (-m.sense * cd <= std::max(1e-9 * cmag, tol * cmax) || cmag == 0) return false;
  std::vector<double> act, mag;
  activities(m, d.data(), act, mag);
  for (int i = 0; i < m.nrows; ++i) {
    if (m.rowtype[i] == 'N') continue;
    double t = tol * std::max(1.0, mag[i]);
    // A row with both limits finite, such as an equality, must therefore keep its activity at zero
    // within t.
    if (std::isfinite(lower_of(m, i)) && act[i] < -t) return false;
    if (std::isfinite(upper_of(m, i)) && act[i] > t) return false;
  }
  return true;
}

}  // namespace opt
