// Convex quadratic objectives over linear rows with Clp. Clp's statuses on
// quadratic problems cannot be trusted (an infeasible problem "optimal", a
// suboptimal point "optimal"), so every answer is checked against the
// optimality conditions; what fails is classified by linear programs and
// finally handed to Ipopt.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ClpCholeskyBase.hpp"
#include "ClpInterior.hpp"
#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"
#include "optimizer/basis.h"
#include "optimizer/coin_model.h"
#include "optimizer/lp_engine.h"
#include "optimizer/quad_engines.h"

namespace opt {
namespace {

// Up to this many columns Clp is tried first (the primal simplex by
// default, for the basis it leaves); larger problems go to Ipopt unless the
// simplex is asked for: beyond this size Clp's barrier rarely passes the
// optimality check and its primal slows down (see the README).
constexpr int kClpMaxColumns = 100;

// The problem minimized: sense * c and sense * H.
struct qp_data {
  std::vector<double> c;
  sym_matrix h;
};

qp_data minimized(const model& m) {
  qp_data d{m.obj, objective_hessian(m)};
  if (m.sense < 0) {
    for (double& v : d.c) v = -v;
    d.h = d.h.negated();
  }
  return d;
}

CoinPackedMatrix lower_triangle(const sym_matrix& h) {
  std::vector<CoinBigIndex> start(h.start.begin(), h.start.end());
  return CoinPackedMatrix(true, h.n, h.n, static_cast<CoinBigIndex>(h.val.size()), h.val.data(), h.row.data(),
                          start.data(), nullptr);
}

void load_qp(const model& m, const qp_data& d, ClpSimplex& s) {
  load_clp(m, s);
  s.setOptimizationDirection(1);
  for (int j = 0; j < m.ncols; ++j) s.setObjectiveCoefficient(j, d.c[j]);
  if (!d.h.empty()) s.loadQuadraticObjective(lower_triangle(d.h));
}

// The optimality conditions of the minimized problem at x with row duals
// y: feasibility, and reduced costs g - A'y (g = c + Hx) and duals of the
// signs their bounds allow.
bool optimal(const model& m, const qp_data& d, const double* x, const double* y, double ptol, double dtol) {
  int n = m.ncols;
  auto near = [&](double v, double b) { return std::isfinite(b) && std::fabs(v - b) <= ptol * (1 + std::fabs(b)); };
  // Clp's primal calls an unbounded problem optimal at values near 1e30.
  auto inside = [&](double v, double lo, double up) {
    return std::fabs(v) < kInfBound && (lo == -kInf || v >= lo - ptol * (1 + std::fabs(lo))) &&
           (up == kInf || v <= up + ptol * (1 + std::fabs(up)));
  };
  std::vector<double> g(n);
  d.h.multiply(x, g.data());
  double scale = 1;
  for (int j = 0; j < n; ++j) {
    g[j] += d.c[j];
    scale = std::fmax(scale, std::fabs(g[j]));
  }
  double tol = dtol * scale;
  std::vector<double> act = m.activities(x);
  std::vector<double> dj(n, 0.0);
  to_coin(m).matrix.transposeTimes(y, dj.data());  // A'y
  for (int j = 0; j < n; ++j) {
    dj[j] = g[j] - dj[j];
    if (!inside(x[j], m.lb[j], m.ub[j])) return false;
    if (!near(x[j], m.lb[j]) && dj[j] > tol) return false;
    if (!near(x[j], m.ub[j]) && dj[j] < -tol) return false;
  }
  for (int i = 0; i < m.nrows; ++i) {
    double lo = m.row_lower(i), up = m.row_upper(i);
    if (!inside(act[i], lo, up) || !std::isfinite(y[i])) return false;
    if (!near(act[i], up) && y[i] < -tol) return false;
    if (!near(act[i], lo) && y[i] > tol) return false;
  }
  return true;
}

// A feasible point of a convex problem is optimal exactly when it also
// solves the linear program whose objective is the gradient there; the
// duals of that program are then multipliers of the point (every optimal
// dual is complementary to every optimal primal).
bool linearized_duals(const model& m, const qp_data& d, const double* x, std::vector<double>& y) {
  std::vector<double> g(m.ncols);
  d.h.multiply(x, g.data());
  double gx = 0;
  ClpSimplex lp;
  lp.setLogLevel(0);
  load_clp(m, lp);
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

// The rows alone: does any point satisfy them?
bool rows_feasible(const model& m) {
  ClpSimplex s;
  s.setLogLevel(0);
  load_clp(m, s);
  for (int j = 0; j < m.ncols; ++j) s.setObjectiveCoefficient(j, 0.0);
  s.dual();
  return s.status() != 1;
}

// A convex quadratic is unbounded below on a non-empty polyhedron exactly
// when some direction d keeps every row and bound, has Hd = 0 and c'd < 0.
bool has_descent_ray(const model& m, const qp_data& d) {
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
  std::vector<int> cols;
  std::vector<double> vals;
  std::vector<std::vector<std::pair<int, double>>> hrows(n);
  for (int j = 0; j < n; ++j)
    for (int k = d.h.start[j]; k < d.h.start[j + 1]; ++k) {
      hrows[d.h.row[k]].push_back({j, d.h.val[k]});
      if (d.h.row[k] != j) hrows[j].push_back({d.h.row[k], d.h.val[k]});
    }
  for (int j = 0; j < n; ++j) {
    if (hrows[j].empty()) continue;
    cols.clear();
    vals.clear();
    for (auto [c, v] : hrows[j]) {
      cols.push_back(c);
      vals.push_back(v);
    }
    matrix.appendRow(static_cast<int>(cols.size()), cols.data(), vals.data());
    rlo.push_back(0);
    rup.push_back(0);
  }
  ClpSimplex s;
  s.setLogLevel(0);
  s.loadProblem(matrix, lo.data(), up.data(), d.c.data(), rlo.data(), rup.data());
  s.dual();
  return s.status() == 0 && s.objectiveValue() < -1e-7 * (1 + std::fabs(s.objectiveValue()));
}

struct clp_qp {
  XPRSprob p;
  const qp_data& d;
  engine_log log;
  stop_state stop;
  clp_stop handler;
  int simplex = 0, barrier = 0;

  clp_qp(XPRSprob prob, const qp_data& data)
      : p(prob), d(data), log(prob, engine_output(prob) ? 1 : 0), stop(prob, prob->ctl.i(8020)), handler(&stop) {}

  void setup(ClpSimplex& s) {
    load_qp(p->m, d, s);
    s.passInMessageHandler(&log);
    s.setLogLevel(engine_output(p) ? 1 : 0);
    s.passInEventHandler(&handler);
    s.setPrimalTolerance(p->ctl.d(7003));
    s.setDualTolerance(p->ctl.d(7006));
    s.setMaximumIterations(p->ctl.i(8007));
  }

  // Returns Clp's status, or -1 when it ran into our own cap: its quadratic
  // primal can cycle for ever, and that is no verdict.
  int primal(ClpSimplex& s) {
    int limit = p->ctl.i(8007), cap = 20 * (p->m.ncols + p->m.nrows) + 1000;
    s.setMaximumIterations(std::min(limit, cap));
    s.primal();
    simplex += s.numberIterations();
    if (s.status() == 3 && cap < limit && !stop.must_stop()) return -1;
    return s.status();
  }

  int interior(ClpSimplex& s) {
    ClpInterior b;
    s.eventHandler()->setSimplex(nullptr);
    b.borrowModel(s);
    auto* chol = new ClpCholeskyBase();
    chol->setKKT(true);  // the quadratic barrier factorizes the whole system
    b.setCholesky(chol);
    b.setMaximumBarrierIterations(p->ctl.i(8045));
    b.primalDual();
    barrier += b.numberIterations();
    int st = b.status();
    b.returnModel(s);
    return st;
  }

  // Optimal by Clp's own duals, or else by the linearized program's, which
  // then replace Clp's in s.
  bool verified(ClpSimplex& s) {
    const double* x = s.primalColumnSolution();
    double ptol = 10 * p->ctl.d(7003);
    if (optimal(p->m, d, x, s.dualRowSolution(), ptol, 1e-5)) return true;
    std::vector<double> y;
    if (!linearized_duals(p->m, d, x, y) || !optimal(p->m, d, x, y.data(), ptol, 1e-5)) return false;
    std::copy(y.begin(), y.end(), s.dualRowSolution());
    dual_repaired = true;
    return true;
  }
  bool dual_repaired = false;  // the point's basis is then not Clp's
};

enum class qp_start { primal, barrier, ipopt };

qp_start choose(XPRSprob p, const char* flags) {
  char c = flags ? flags[0] : '\0';
  bool small = p->m.ncols <= kClpMaxColumns;
  bool barrier = c == 'b' || (c != 'p' && c != 'd' && p->ctl.i(8023) == 4);
  bool simplex = c == 'p' || c == 'd' || (c != 'b' && (p->ctl.i(8023) == 2 || p->ctl.i(8023) == 3));
  if (simplex) return qp_start::primal;
  if (!small) return qp_start::ipopt;
  return barrier ? qp_start::barrier : qp_start::primal;
}

// The point found, in the caller's sense. Only the primal simplex leaves a
// basis; a point without one reports no simplex iterations, so that no
// basis is looked for.
void take(XPRSprob p, const qp_data& d, const clp_qp& run, ClpSimplex& s, int lpstatus, bool basis) {
  const model& m = p->m;
  results& r = p->res;
  r.lpstatus = lpstatus;
  r.simplex_iters = basis ? run.simplex : 0;
  r.barrier_iters = run.barrier;
  double sense = m.sense;
  const double* x = s.primalColumnSolution();
  r.x.assign(x, x + m.ncols);
  std::vector<double> act = m.activities(x);
  r.slack.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.slack[i] = m.rhs[i] - act[i];
  r.dual.assign(s.dualRowSolution(), s.dualRowSolution() + m.nrows);
  for (double& v : r.dual) v *= sense;
  std::vector<double> g(m.ncols), aty(m.ncols, 0.0);
  d.h.multiply(x, g.data());
  to_coin(m).matrix.transposeTimes(s.dualRowSolution(), aty.data());
  r.dj.resize(m.ncols);
  for (int j = 0; j < m.ncols; ++j) r.dj[j] = sense * (g[j] + d.c[j] - aty[j]);
  double obj = 0;
  for (int j = 0; j < m.ncols; ++j) obj += m.obj[j] * x[j];
  r.lpobj = obj + sense * d.h.form(x) / 2;
  r.have_lpsol = true;
  r.have_basis = basis;
  if (basis) take_clp_basis(s, r.rowstat, r.colstat);
}

}  // namespace

void solve_qp_clp(XPRSprob p, const char* flags, const quad_verdict& v) {
  qp_start how = choose(p, flags);
  if (how == qp_start::ipopt) return solve_nlp_ipopt(p, v);
  qp_data d = minimized(p->m);
  clp_qp run(p, d);
  bool primal = how == qp_start::primal;
  ClpSimplex s;
  run.setup(s);
  if (primal && p->start.basis) put_clp_basis(s, p->start.rowstat, p->start.colstat);
  int st = primal ? run.primal(s) : run.interior(s);
  if (run.stop.must_stop() || st == 3 || st == 5) return take(p, d, run, s, 4, primal);
  if (run.verified(s)) return take(p, d, run, s, 1, primal && !run.dual_repaired);
  say(p, 1, primal ? "The primal simplex's point is not optimal: checking the problem."
                   : "The barrier's point is not optimal: checking the problem.");
  if (!rows_feasible(p->m)) return take(p, d, run, s, 2, primal);
  if (has_descent_ray(p->m, d)) return take(p, d, run, s, 5, primal);
  if (primal && p->m.ncols <= kClpMaxColumns) {
    ClpSimplex again;
    run.setup(again);
    run.interior(again);
    if (run.verified(again)) return take(p, d, run, again, 1, false);
  }
  say(p, 1, "Clp did not reach an optimal point: Ipopt solves the problem.");
  int barrier = run.barrier;
  solve_nlp_ipopt(p, v);
  p->res.barrier_iters += barrier;
}

}  // namespace opt
