#include "optimizer/lp_engine.h"

#include <cmath>
#include <memory>

#include "ClpCholeskyBase.hpp"
#include "ClpInterior.hpp"
#include "ClpPresolve.hpp"
#include "optimizer/basis.h"
#include "optimizer/coin_model.h"
#include "optimizer/engine_log.h"

namespace opt {

void load_clp(const model& m, ClpSimplex& s) {
  coin_arrays c = to_coin(m);
  s.loadProblem(c.matrix, c.collb.data(), c.colub.data(), c.obj.data(), c.rowlb.data(), c.rowub.data());
  s.setOptimizationDirection(m.sense);
}

namespace {

enum class algorithm { dual, primal, barrier };

algorithm choose(XPRSprob p, const char* flags) {
  char c = flags ? flags[0] : '\0';
  bool network = flags && std::string_view(flags).find('n') != std::string_view::npos;
  algorithm a = algorithm::dual;
  if (c == 'p')
    a = algorithm::primal;
  else if (c == 'b')
    a = algorithm::barrier;
  else if (c != 'd')
    switch (p->ctl.i(8023)) {
      case 3: a = algorithm::primal; break;
      case 4: a = algorithm::barrier; break;
      default: a = algorithm::dual;
    }
  if (network) {
    if (a == algorithm::barrier) a = algorithm::dual;
    say(p, 1, a == algorithm::primal ? "Network simplex is not available: using the primal simplex."
                                     : "Network simplex is not available: using the dual simplex.");
  }
  return a;
}

int clp_log_level(XPRSprob p) {
  if (p->ctl.i(8035) == 0) return 0;
  int lplog = p->ctl.i(8009);
  return lplog < 0 ? 3 : 1;
}

// The solve of one linear problem and its counts.
struct lp_run {
  XPRSprob p;
  algorithm alg;
  stop_state& stop;
  int simplex = 0, barrier = 0;
  bool interior_only = false;  // barrier without crossover: no basis

  void setup(ClpSimplex& s, engine_log& log, clp_stop& h) {
    s.passInMessageHandler(&log);
    s.setLogLevel(clp_log_level(p));
    s.passInEventHandler(&h);
    s.setPrimalTolerance(p->ctl.d(7003));
    s.setDualTolerance(p->ctl.d(7006));
    s.setMaximumIterations(p->ctl.i(8007));
    // Clp's own program perturbs by default; without it degenerate problems
    // (transportation, assignment) take many times the iterations.
    s.setPerturbation(50);
    double cutoff = p->ctl.d(7013);
    if (std::fabs(cutoff) < 1e40 && alg == algorithm::dual) s.setDualObjectiveLimit(cutoff * p->m.sense);
  }

  // Clp's barrier can call an unbounded problem optimal at a point of huge
  // values: accept its answer only at a point that is feasible and finite.
  static bool plausible(ClpSimplex& s) {
    const double tol = 1e-5;
    int n = s.numberColumns(), m = s.numberRows();
    const double* x = s.primalColumnSolution();
    auto inside = [&](double v, double lo, double up) {
      return std::fabs(v) < 1e15 && v >= lo - tol * (1 + std::fabs(lo)) && v <= up + tol * (1 + std::fabs(up));
    };
    for (int j = 0; j < n; ++j)
      if (!inside(x[j], s.columnLower()[j], s.columnUpper()[j])) return false;
    std::vector<double> act(m, 0.0);
    s.matrix()->times(x, act.data());
    for (int i = 0; i < m; ++i)
      if (!inside(act[i], s.rowLower()[i], s.rowUpper()[i])) return false;
    return true;
  }

  int simplex_solve(ClpSimplex& s, algorithm a) {
    if (a == algorithm::primal)
      s.primal();
    else
      s.dual();
    simplex += s.numberIterations();
    return s.status();
  }

  // Clp's barrier, then crossover by a primal values pass when asked. A
  // barrier that ends without a verdict returns -1 so that simplex decides.
  int barrier_solve(ClpSimplex& s) {
    ClpInterior b;
    b.borrowModel(s);
    b.setCholesky(new ClpCholeskyBase());
    b.setMaximumBarrierIterations(p->ctl.i(8045));
    b.primalDual();
    barrier += b.numberIterations();
    int bs = b.status();
    b.returnModel(s);
    if (bs == 0 && plausible(s)) {
      if (p->ctl.i(8044) == 0) {
        interior_only = true;
        return 0;
      }
      s.primal(1);
      simplex += s.numberIterations();
      if (s.status() != 0 || plausible(s)) return s.status();
    }
    if (bs != 0 && (stop.must_stop() || barrier >= p->ctl.i(8045))) {
      interior_only = true;
      return 3;
    }
    say(p, 1, "Barrier ended without a verdict: the dual simplex classifies the problem.");
    return -1;
  }

  int solve(ClpSimplex& s) {
    if (alg == algorithm::barrier) {
      int st = barrier_solve(s);
      if (st >= 0) return st;
      interior_only = false;
      s.allSlackBasis(true);  // forget the barrier's point
      return simplex_solve(s, algorithm::dual);
    }
    return simplex_solve(s, alg);
  }
};

void take_solution(XPRSprob p, ClpSimplex& s, bool basis) {
  results& r = p->res;
  const model& m = p->m;
  r.x.assign(s.primalColumnSolution(), s.primalColumnSolution() + m.ncols);
  r.dj.assign(s.dualColumnSolution(), s.dualColumnSolution() + m.ncols);
  r.dual.assign(s.dualRowSolution(), s.dualRowSolution() + m.nrows);
  std::vector<double> act = m.activities(r.x.data());
  r.slack.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.slack[i] = m.rhs[i] - act[i];
  r.lpobj = s.objectiveValue();
  r.have_lpsol = true;
  r.have_basis = basis;
  if (basis) take_clp_basis(s, r.rowstat, r.colstat);
}

constexpr int kPresolveInfeasible = -2;

// Presolve, solve the smaller problem and map its answer back; a verdict of
// infeasible or unbounded there is left to the full problem.
int solve_presolved(lp_run& run, ClpSimplex& s, engine_log& log, clp_stop& handler) {
  ClpPresolve pre;
  std::unique_ptr<ClpSimplex> small(pre.presolvedModel(s, run.p->ctl.d(7003), false, 5));
  if (!small) return pre.presolveStatus() == 1 ? kPresolveInfeasible : run.solve(s);
  run.setup(*small, log, handler);
  int status = run.solve(*small);
  if (status != 0 && status != 3 && status != 5) {
    small.reset();
    return run.solve(s);
  }
  pre.postsolve(true);
  small.reset();
  if (status == 0 && !run.interior_only) {
    s.checkSolution();
    if (s.numberPrimalInfeasibilities() || s.numberDualInfeasibilities()) {
      s.primal(1);  // clean up what postsolve left slightly off
      run.simplex += s.numberIterations();
      status = s.status();
    }
  }
  return status;
}

}  // namespace

int solve_lp(XPRSprob p, const char* flags) {
  const model& m = p->m;
  results& r = p->res;
  r = results{};
  stop_state stop(p, p->ctl.i(8020));
  lp_run run{p, choose(p, flags), stop};
  engine_log log(p, clp_log_level(p));
  clp_stop handler(&stop);
  ClpSimplex s;
  load_clp(m, s);
  run.setup(s, log, handler);

  bool warm = p->start.basis;  // a warm start skips presolve, which would lose the basis
  if (warm) put_clp_basis(s, p->start.rowstat, p->start.colstat);
  int status = p->ctl.i(8011) != 0 && !warm ? solve_presolved(run, s, log, handler) : run.solve(s);
  p->start.basis = false;  // used up: the solve's own basis is the current one now
  if (status == kPresolveInfeasible) {
    say(p, 1, "Presolve finds the problem infeasible.");
    r.lpstatus = 2;
    return 0;
  }
  // The dual simplex calls a problem unbounded when it is dual infeasible;
  // the primal simplex confirms it, or finds it infeasible.
  if (status == 2 && run.alg != algorithm::primal) {
    s.primal();
    run.simplex += s.numberIterations();
    status = s.status();
  }
  r.simplex_iters = run.simplex;
  r.barrier_iters = run.barrier;
  double cutoff = p->ctl.d(7013);
  switch (status) {
    case 0:
      r.lpstatus = 1;
      if (std::fabs(cutoff) < 1e40 && (s.objectiveValue() - cutoff) * m.sense > 1e-9 * (1 + std::fabs(cutoff)))
        r.lpstatus = 3;
      break;
    case 1: r.lpstatus = s.secondaryStatus() == 1 ? 6 : 2; break;
    case 2: r.lpstatus = 5; break;
    case 3: case 5: r.lpstatus = 4; break;
    default: r.lpstatus = 7;
  }
  take_solution(p, s, !run.interior_only);
  return 0;
}

}  // namespace opt
