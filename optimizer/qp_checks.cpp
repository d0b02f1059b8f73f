#include "optimizer/qp_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/lp_engine.h"
#include "optimizer/num_text.h"

namespace opt {
namespace {

std::string num(double v) { return num_text(v, 3); }

bool within(double v, double lo, double up, double tol) {
  return std::isfinite(v) && std::fabs(v) < kInfBound &&
         (lo == -kInf || v >= lo - tol * (1 + std::fabs(lo))) &&
         (up == kInf || v <= up + tol * (1 + std::fabs(up)));
}

// A'y over the loaded and the added rows.
std::vector<double> transpose_times(const model& m, const double* y) {
  std::vector<double> z(m.ncols, 0.0);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) z[j] += m.val[k] * y[m.rowind[k]];
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k)
      z[m.add_col[k]] += m.add_val[k] * y[m.loaded_rows + r];
  return z;
}

// |A|'|y|: the size of each entry of A'y, to tell a zero from round-off.
std::vector<double> abs_transpose_times(const model& m, const std::vector<double>& y) {
  std::vector<double> z(m.ncols, 0.0);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k)
      z[j] += std::fabs(m.val[k] * y[m.rowind[k]]);
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k)
      z[m.add_col[k]] += std::fabs(m.add_val[k] * y[m.loaded_rows + r]);
  return z;
}

void quiet(ClpSimplex& s, ClpEventHandler* handler) {
  s.setLogLevel(0);
  s.messageHandler()->setLogLevel(0);
  if (handler) s.passInEventHandler(handler);
}

}  // namespace

double add_form(const sym_matrix& q, const double* x, double w, double* out) {
  double s = 0;
  for_each_entry(q, [&](int i, int j, double v) {
    if (i == j) {
      s += v * x[j] * x[j];
      out[j] += 2 * w * v * x[j];
    } else {
      s += 2 * v * x[i] * x[j];
      out[i] += 2 * w * v * x[j];
      out[j] += 2 * w * v * x[i];
    }
  });
  return s;
}

qp_data minimized(const model& m) {
  qp_data d{m.obj, objective_hessian(m)};
  if (m.sense < 0) {
    for (double& v : d.c) v = -v;
    d.h = d.h.negated();
  }
  return d;
}

namespace {

// The optimality conditions given the rows' activities at x and J'y, the
// rows' gradients at x combined by the duals.
std::string kkt_at(const model& m, const qp_data& d, const double* x, const double* y,
                   const std::vector<double>& act, const std::vector<double>& aty, double ptol,
                   double dtol) {
  int n = m.ncols;
  std::vector<double> g(n);
  d.h.multiply(x, g.data());
  double scale = 1;
  for (int j = 0; j < n; ++j) {
    g[j] += d.c[j];
    scale = std::fmax(scale, std::fabs(g[j]));
  }
  double tol = dtol * scale;
  for (int j = 0; j < n; ++j)
    if (!within(x[j], m.lb[j], m.ub[j], ptol))
      return "column " + std::to_string(j) + " = " + num(x[j]) + " is out of its bounds";
  for (int i = 0; i < m.nrows; ++i) {
    if (!within(act[i], m.row_lower(i), m.row_upper(i), ptol))
      return "row " + std::to_string(i) + " is violated (activity " + num(act[i]) + ")";
    if (!std::isfinite(y[i])) return "row " + std::to_string(i) + " has no finite dual";
  }
  // Duals of the signs their bounds allow; then complementary slackness:
  // the duality gap, the sum of |dual| * distance to its bound, bounds how
  // far the objective is above the optimum (on convex rows too, each row
  // lying above its linearization). Interior points end some way off their
  // bounds with small duals there; only the product matters.
  double gap = 0, f = 0;
  auto side = [&](double w, double v, double lo, double up) -> bool {
    if (w > tol) {
      if (lo == -kInf) return false;
      gap += w * std::fabs(v - lo);
    } else if (w < -tol) {
      if (up == kInf) return false;
      gap += -w * std::fabs(up - v);
    }
    return true;
  };
  for (int j = 0; j < n; ++j) {
    double dj = g[j] - aty[j];
    if (!side(dj, x[j], m.lb[j], m.ub[j]))
      return "the reduced cost of column " + std::to_string(j) + " is " + num(dj) + " at " +
             num(x[j]);
    f += x[j] * (d.c[j] + g[j]) / 2;  // c'x + x'Hx/2
  }
  for (int i = 0; i < m.nrows; ++i)
    if (!side(y[i], act[i], m.row_lower(i), m.row_upper(i)))
      return "the dual of row " + std::to_string(i) + " is " + num(y[i]) + " at activity " +
             num(act[i]);
  if (gap > dtol * (1 + std::fabs(f))) return "the complementarity gap is " + num(gap);
  return {};
}

}  // namespace

std::string kkt_failure(const model& m, const qp_data& d, const double* x, const double* y,
                        double ptol, double dtol) {
  return kkt_at(m, d, x, y, m.activities(x), transpose_times(m, y), ptol, dtol);
}

std::string curved_kkt_failure(const model& m, const qp_data& d, const std::vector<row_form>& forms,
                               const double* x, const double* y, double ptol, double dtol) {
  std::vector<double> act = m.activities(x), aty = transpose_times(m, y);
  for (const row_form& f : forms)
    if (!f.q.empty()) act[f.row] += add_form(f.q, x, y[f.row], aty.data());
  return kkt_at(m, d, x, y, act, aty, ptol, dtol);
}

bool linearized_duals(const model& m, const qp_data& d, const double* x, std::vector<double>& y,
                      ClpEventHandler* handler) {
  std::vector<double> g(m.ncols);
  d.h.multiply(x, g.data());
  double gx = 0;
  ClpSimplex lp;
  load_clp(m, lp);
  quiet(lp, handler);
  lp.setOptimizationDirection(1);
  for (int j = 0; j < m.ncols; ++j) {
    g[j] += d.c[j];
    gx += g[j] * x[j];
    lp.setObjectiveCoefficient(j, g[j]);
  }
  lp.dual();
  if (lp.status() != 0 || lp.objectiveValue() < gx - 1e-7 * (1 + std::fabs(gx))) return false;
  y.assign(lp.dualRowSolution(), lp.dualRowSolution() + m.nrows);
  return true;
}

model linearized(const model& m, const std::vector<row_form>& forms, const double* x) {
  model lin = m;
  row_lists rows = linear_rows(m);
  std::vector<double> grad(m.ncols, 0.0);
  for (const row_form& f : forms) {
    if (f.q.empty()) continue;
    lin.rhs[f.row] += add_form(f.q, x, 1, grad.data());  // a'z + 2(Qx)'z - x'Qx within the limits
    for_each_entry(f.q, [&](int i, int j, double) {
      for (int c : {i, j})
        if (grad[c] != 0) {
          rows.col[f.row].push_back(c);
          rows.val[f.row].push_back(grad[c]);
          grad[c] = 0;
        }
    });
  }
  // Every row a loaded one, column-wise (repeated entries add up there).
  std::vector<std::vector<std::pair<int, double>>> cols(m.ncols);
  for (int i = 0; i < m.nrows; ++i)
    for (std::size_t k = 0; k < rows.col[i].size(); ++k)
      cols[rows.col[i][k]].push_back({i, rows.val[i][k]});
  lin.start.assign(1, 0);
  lin.rowind.clear();
  lin.val.clear();
  for (auto& c : cols) {
    std::sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < c.size(); ++k) {
      if (k > 0 && c[k].first == c[k - 1].first) {
        lin.val.back() += c[k].second;
        continue;
      }
      lin.rowind.push_back(c[k].first);
      lin.val.push_back(c[k].second);
    }
    lin.start.push_back(static_cast<std::int64_t>(lin.val.size()));
  }
  lin.loaded_rows = m.nrows;
  lin.add_start.assign(1, 0);
  lin.add_col.clear();
  lin.add_val.clear();
  lin.qrows.clear();
  return lin;
}

bool point_feasible(const model& m, const double* x, double ptol) {
  for (int j = 0; j < m.ncols; ++j)
    if (!within(x[j], m.lb[j], m.ub[j], ptol)) return false;
  std::vector<double> act = m.activities(x);
  for (int i = 0; i < m.nrows; ++i)
    if (!within(act[i], m.row_lower(i), m.row_upper(i), ptol)) return false;
  return true;
}

bool farkas_certifies(const model& m, const std::vector<double>& ray) {
  if (static_cast<int>(ray.size()) != m.nrows) return false;
  // Round-off in the engine's multipliers, cleared: a dust entry on a row
  // without the bound its sign needs would spoil a sound combination.
  std::vector<double> y = ray;
  double ymax = 0;
  for (double v : y) ymax = std::fmax(ymax, std::fabs(v));
  for (double& v : y)
    if (std::fabs(v) <= 1e-11 * ymax) v = 0;
  std::vector<double> z = transpose_times(m, y.data()), size = abs_transpose_times(m, y);
  for (double dir : {1.0, -1.0}) {
    // dir y'Ax <= high by the rows, dir y'Ax = dir z'x >= low by the bounds.
    long double high = 0, low = 0, scale = 0;
    bool ok = true;
    for (int i = 0; ok && i < m.nrows; ++i) {
      double w = dir * y[i];
      if (w == 0) continue;
      double b = w > 0 ? m.row_upper(i) : m.row_lower(i);
      if (!std::isfinite(b)) ok = false;
      high += static_cast<long double>(w) * b;
      scale += std::fabs(w) * (1 + std::fabs(b));
    }
    for (int j = 0; ok && j < m.ncols; ++j) {
      double w = dir * z[j];
      if (w == 0) continue;
      double b = w > 0 ? m.lb[j] : m.ub[j];
      if (!std::isfinite(b)) {
        if (std::fabs(w) <= 1e-11 * size[j]) continue;  // round-off of a zero
        ok = false;
      }
      low += static_cast<long double>(w) * b;
      scale += std::fabs(w) * (1 + std::fabs(b));
    }
    if (ok && scale > 0 && low - high > 1e-9L * scale) return true;
  }
  return false;
}

rows_verdict certify_rows(const model& m, double ptol, ClpEventHandler* handler) {
  rows_verdict v;
  for (int j = 0; j < m.ncols; ++j)
    if (m.lb[j] > m.ub[j]) {
      v.kind = rows_kind::infeasible;
      return v;
    }
  {
    ClpSimplex s;
    load_clp(m, s);
    quiet(s, handler);
    for (int j = 0; j < m.ncols; ++j) s.setObjectiveCoefficient(j, 0.0);
    s.dual();
    if (s.status() == 0 && point_feasible(m, s.primalColumnSolution(), ptol)) {
      v.kind = rows_kind::feasible;
      v.x.assign(s.primalColumnSolution(), s.primalColumnSolution() + m.ncols);
      return v;
    }
    if (s.status() == 1) {
      std::unique_ptr<double[]> ray(s.infeasibilityRay());
      if (ray && farkas_certifies(m, std::vector<double>(ray.get(), ray.get() + m.nrows))) {
        v.kind = rows_kind::infeasible;
        return v;
      }
    }
  }
  // Elastic rows: a'x + p - q within the row's limits, p, q >= 0, minimize
  // the sum of p and q. Always feasible and bounded, so Clp's verdict there
  // is an optimum: zero gives a point, a positive value duals that are a
  // Farkas combination.
  coin_arrays a = to_coin(m);
  int n = m.ncols;
  std::vector<double> lo = a.collb, up = a.colub, obj(n, 0.0);
  double one = 1, minus = -1;
  for (int i = 0; i < m.nrows; ++i) {
    if (m.row_lower(i) == -kInf && m.row_upper(i) == kInf) continue;
    a.matrix.appendCol(1, &i, &one);
    a.matrix.appendCol(1, &i, &minus);
    for (int k = 0; k < 2; ++k) {
      lo.push_back(0);
      up.push_back(COIN_DBL_MAX);
      obj.push_back(1);
    }
  }
  ClpSimplex e;
  e.loadProblem(a.matrix, lo.data(), up.data(), obj.data(), a.rowlb.data(), a.rowub.data());
  quiet(e, handler);
  e.primal();
  if (e.status() != 0) return v;
  if (point_feasible(m, e.primalColumnSolution(), ptol)) {
    v.kind = rows_kind::feasible;
    v.x.assign(e.primalColumnSolution(), e.primalColumnSolution() + n);
  } else if (farkas_certifies(
                 m, std::vector<double>(e.dualRowSolution(), e.dualRowSolution() + m.nrows))) {
    v.kind = rows_kind::infeasible;
  }
  return v;
}

namespace {

// Appends the rows of the symmetric M as equations M d = 0; returns the
// largest entry.
double append_null_rows(const sym_matrix& q, int n, CoinPackedMatrix& matrix,
                        std::vector<double>& rlo, std::vector<double>& rup) {
  std::vector<std::vector<std::pair<int, double>>> rows(n);
  double qmax = 0;
  for (int j = 0; j < q.n; ++j)
    for (int k = q.start[j]; k < q.start[j + 1]; ++k) {
      rows[q.row[k]].push_back({j, q.val[k]});
      if (q.row[k] != j) rows[j].push_back({q.row[k], q.val[k]});
      qmax = std::fmax(qmax, std::fabs(q.val[k]));
    }
  std::vector<int> cols;
  std::vector<double> vals;
  for (int j = 0; j < n; ++j) {
    if (rows[j].empty()) continue;
    cols.clear();
    vals.clear();
    for (auto [c, v] : rows[j]) {
      cols.push_back(c);
      vals.push_back(v);
    }
    matrix.appendRow(static_cast<int>(cols.size()), cols.data(), vals.data());
    rlo.push_back(0);
    rup.push_back(0);
  }
  return qmax;
}

bool null_direction(const sym_matrix& q, const std::vector<double>& d, double qmax, double tol) {
  std::vector<double> qd(d.size());
  q.multiply(d.data(), qd.data());
  for (double v : qd)
    if (std::fabs(v) > tol * std::fmax(1, qmax)) return false;
  return true;
}

}  // namespace

std::vector<double> descent_ray(const model& m, const qp_data& d, ClpEventHandler* handler,
                                const std::vector<row_form>* forms) {
  coin_arrays a = to_coin(m);
  int n = m.ncols, rows = m.nrows;
  std::vector<double> lo(n), up(n), rlo(rows), rup(rows);
  for (int j = 0; j < n; ++j) {
    lo[j] = m.lb[j] == -kInf ? -1 : 0;
    up[j] = m.ub[j] == kInf ? 1 : 0;
  }
  for (int i = 0; i < rows; ++i) {
    rlo[i] = m.row_lower(i) == -kInf ? -COIN_DBL_MAX : 0;
    rup[i] = m.row_upper(i) == kInf ? COIN_DBL_MAX : 0;
  }
  CoinPackedMatrix matrix = a.matrix;
  matrix.reverseOrdering();  // row-wise, to append the rows of H
  // Along d with Hd = 0 the objective changes by t c'd; a quadratic row
  // a'x + x'Qx with Qd = 0 by t a'd, so it keeps its row as a linear one.
  double hmax = append_null_rows(d.h, n, matrix, rlo, rup);
  std::vector<const row_form*> curved;
  std::vector<double> qmax;
  if (forms)
    for (const row_form& f : *forms)
      if (!f.q.empty() && m.rowtype[f.row] != 'N') {
        curved.push_back(&f);
        qmax.push_back(append_null_rows(f.q, n, matrix, rlo, rup));
      }
  ClpSimplex s;
  s.loadProblem(matrix, lo.data(), up.data(), d.c.data(), rlo.data(), rup.data());
  quiet(s, handler);
  s.dual();
  if (s.status() != 0) return {};
  std::vector<double> ray(s.primalColumnSolution(), s.primalColumnSolution() + n);
  // The direction itself, checked against the problem: descent, no
  // curvature, and every row and bound kept.
  double cmax = 1, cd = 0;
  for (int j = 0; j < n; ++j) {
    cmax = std::fmax(cmax, std::fabs(d.c[j]));
    cd += d.c[j] * ray[j];
  }
  if (!(cd < -1e-7 * cmax)) return {};
  constexpr double tol = 1e-9;
  if (!null_direction(d.h, ray, hmax, tol)) return {};
  for (std::size_t k = 0; k < curved.size(); ++k)
    if (!null_direction(curved[k]->q, ray, qmax[k], tol)) return {};
  for (int j = 0; j < n; ++j)
    if ((m.lb[j] != -kInf && ray[j] < -tol) || (m.ub[j] != kInf && ray[j] > tol)) return {};
  std::vector<double> ad = m.activities(ray.data());
  for (int i = 0; i < rows; ++i) {
    if ((m.row_lower(i) != -kInf && ad[i] < -tol) || (m.row_upper(i) != kInf && ad[i] > tol))
      return {};
  }
  return ray;
}

}  // namespace opt
