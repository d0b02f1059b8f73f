#include "optimizer/lp_engine.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ClpCholeskyBase.hpp"
#include "ClpInterior.hpp"
#include "ClpPresolve.hpp"
#include "optimizer/basis.h"
#include "optimizer/coin_model.h"
#include "optimizer/contain.h"
#include "optimizer/engine_log.h"
#include "optimizer/engine_settings.h"
#include "optimizer/lp_certify.h"
#include "optimizer/xprs_names.h"

namespace opt {

void load_clp(const model& m, ClpSimplex& s) {
  coin_arrays c = to_coin(m);
  s.loadProblem(c.matrix, c.collb.data(), c.colub.data(), c.obj.data(), c.rowlb.data(),
                c.rowub.data());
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
    switch (p->ctl.i(XPRS_DEFAULTALG)) {
      case 3:
        a = algorithm::primal;
        break;
      case 4:
        a = algorithm::barrier;
        break;
      default:
        a = algorithm::dual;
    }
  if (network) {
    if (a == algorithm::barrier) a = algorithm::dual;
    say(p, 1,
        a == algorithm::primal ? "Network simplex is not available: using the primal simplex."
                               : "Network simplex is not available: using the dual simplex.");
  }
  return a;
}

// Whether choose() picks the barrier, without its log line.
bool barrier_chosen(XPRSprob p, const char* flags) {
  char c = flags ? flags[0] : '\0';
  if (flags && std::string_view(flags).find('n') != std::string_view::npos) return false;
  if (c == 'b') return true;
  if (c == 'p' || c == 'd') return false;
  return p->ctl.i(XPRS_DEFAULTALG) == 4;
}

// LPLOG 0: no iteration lines; otherwise Clp's log at its own frequency.
int clp_log_level(XPRSprob p) {
  return p->ctl.i(XPRS_OUTPUTLOG) == 0 || p->ctl.i(XPRS_LPLOG) == 0 ? 0 : 1;
}

// The solve of one linear problem and its counts.
struct lp_run {
  XPRSprob p;
  algorithm alg;
  stop_state& stop;
  bool cutoffs = true;  // MIPABSCUTOFF applies (not to a MIP's relaxation)
  int simplex = 0, barrier = 0;
  bool interior_only = false;  // barrier without crossover: no basis
  bool cold = false;           // no basis given: the first simplex solve may crash

  void setup(ClpSimplex& s, engine_log& log, clp_stop& h) {
    s.passInMessageHandler(&log);
    s.setLogLevel(clp_log_level(p));
    s.passInEventHandler(&h);
    s.setPrimalTolerance(p->ctl.d(XPRS_FEASTOL));
    s.setDualTolerance(p->ctl.d(XPRS_OPTIMALITYTOL));
    s.setMaximumIterations(p->ctl.i(XPRS_LPITERLIMIT));
    set_simplex_controls(p->ctl, s);
    double cutoff = p->ctl.d(XPRS_MIPABSCUTOFF);
    if (cutoffs && std::fabs(cutoff) < 1e40 && alg == algorithm::dual)
      s.setDualObjectiveLimit(cutoff * p->m.sense);
  }

  // Clp's barrier can call an unbounded problem optimal at a point of huge
  // values: accept its answer only at a point that is feasible and finite.
  static bool plausible(ClpSimplex& s) {
    const double tol = 1e-5;
    int n = s.numberColumns(), m = s.numberRows();
    const double* x = s.primalColumnSolution();
    auto inside = [&](double v, double lo, double up) {
      return std::fabs(v) < 1e15 && v >= lo - tol * (1 + std::fabs(lo)) &&
             v <= up + tol * (1 + std::fabs(up));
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
    bool first = cold;
    cold = false;
    if (first && sift_solve(p->ctl, s)) {
      simplex += s.numberIterations();
      return s.status();
    }
    if (first) crash_start(p->ctl, s);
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
    b.setMaximumBarrierIterations(p->ctl.i(XPRS_BARITERLIMIT));
    b.primalDual();
    barrier += b.numberIterations();
    int bs = b.status();
    b.returnModel(s);
    if (bs == 0 && plausible(s)) {
      if (p->ctl.i(XPRS_CROSSOVER) == 0) {
        interior_only = true;
        return 0;
      }
      // Crossover: the primal simplex from the interior point, within its
      // own iteration limit.
      int limit = s.maximumIterations();
      s.setMaximumIterations(std::min(limit, p->ctl.i(XPRS_CROSSOVERITLIM)));
      s.primal(1);
      s.setMaximumIterations(limit);
      simplex += s.numberIterations();
      if (s.status() != 0 || plausible(s)) return s.status();
    }
    // At the iteration limit a point that diverges (huge values, as on
    // unbounded problems) is no answer: the simplex classifies instead.
    if (bs != 0 && (stop.must_stop() || (barrier >= p->ctl.i(XPRS_BARITERLIMIT) && plausible(s)))) {
      interior_only = true;
      return 3;
    }
    say(p, 1, "Barrier ended without a verdict: the dual simplex classifies the problem.");
    return -1;
  }

  // The primal simplex from a given point (XPRSloadlpsol): Clp's values
  // pass moves from it to a basis, as after the barrier.
  int from_point(ClpSimplex& s, const std::vector<double>& x) {
    double* col = s.primalColumnSolution();
    for (int j = 0; j < s.numberColumns(); ++j)
      col[j] = std::clamp(x[j], s.columnLower()[j], s.columnUpper()[j]);
    s.primal(1);
    simplex += s.numberIterations();
    return s.status();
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

void take_solution(XPRSprob p, ClpSimplex& s, bool basis, const std::vector<double>* point) {
  results& r = p->res;
  const model& m = p->m;
  if (point)
    r.x = *point;
  else
    r.x.assign(s.primalColumnSolution(), s.primalColumnSolution() + m.ncols);
  r.dj.assign(s.dualColumnSolution(), s.dualColumnSolution() + m.ncols);
  r.dual.assign(s.dualRowSolution(), s.dualRowSolution() + m.nrows);
  std::vector<double> act = m.activities(r.x.data());
  r.slack.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.slack[i] = m.rhs[i] - act[i];
  r.lpobj = point ? objective_at(m, r.x.data()) : s.objectiveValue();
  r.have_lpsol = true;
  r.have_basis = basis;
  if (basis) take_clp_basis(s, r.rowstat, r.colstat);
}

// An optimum whose point has values of 1e9 or more (a costless direction of
// the optimal face, followed far): an optimum inside a box of the data's
// size, when one is as good as the duals' bound. Every optimal point is
// complementary to the same duals, so those stay.
bool boxed_optimum(XPRSprob p, ClpSimplex& f, const std::vector<double>* point,
                   std::vector<double>& out) {
  const model& m = p->m;
  std::vector<double> x =
      point ? *point
            : std::vector<double>(f.primalColumnSolution(), f.primalColumnSolution() + m.ncols);
  if (largest(x) < 1e9) return false;
  lp_tolerances tol{p->ctl.d(XPRS_FEASTOL), p->ctl.d(XPRS_OPTIMALITYTOL)};
  double bound = 0;
  if (!dual_bound(m, f.dualRowSolution(), f.dualColumnSolution(), tol, &bound)) return false;
  double box = 1e4 * (1 + data_size(m));
  ClpSimplex b;
  b.setLogLevel(0);
  load_clp(m, b);
  for (int j = 0; j < m.ncols; ++j) {
    double lo = clean_bound(m.lb[j]), up = clean_bound(m.ub[j]);
    double blo = lo < -box ? -box : lo, bup = up > box ? box : up;
    if (blo > bup) continue;  // a bound beyond the box itself: left as it is
    b.setColumnLower(j, blo);
    b.setColumnUpper(j, bup);
  }
  b.dual();
  if (b.status() != 0) b.primal();
  if (b.status() != 0) return false;
  out.assign(b.primalColumnSolution(), b.primalColumnSolution() + m.ncols);
  if (!primal_feasible(m, out.data(), tol.primal)) return false;
  double gap = (objective_at(m, out.data()) - bound) * m.sense;
  return gap <= 1e-9 * (1 + std::fabs(bound)) && largest(out) < largest(x);
}

constexpr int kPresolveInfeasible = -2;

// Presolve, solve the smaller problem and map its answer back; a verdict of
// infeasible or unbounded there is left to the full problem.
int solve_presolved(lp_run& run, ClpSimplex& s, engine_log& log, clp_stop& handler) {
  ClpPresolve pre;
  set_presolve_controls(run.p->ctl, pre);
  std::unique_ptr<ClpSimplex> small(
      pre.presolvedModel(s, run.p->ctl.d(XPRS_FEASTOL), false, presolve_passes(run.p->ctl)));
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

enum class verdict { optimal, infeasible, unbounded, limit, dual_cutoff, unsolved };

// Takes an engine's answer only with its certificate on the loaded problem;
// otherwise cleans up, then classifies the full problem afresh: a zero
// objective phase tells feasible from infeasible, the objective (or the
// recession problem) then optimal from unbounded.
struct settle {
  XPRSprob p;
  lp_run& run;
  engine_log& log;
  clp_stop& handler;
  lp_tolerances tol{p->ctl.d(XPRS_FEASTOL), p->ctl.d(XPRS_OPTIMALITYTOL)};
  std::unique_ptr<ClpSimplex> fresh{};  // the full problem solved without presolve
  ClpSimplex* final = nullptr;          // whose solution is reported
  std::vector<double> point{};          // a feasible point, when it is not final's
  bool use_point = false;
  std::string why{};

  bool limited(int status) { return status == 3 || status == 5 || run.stop.must_stop(); }

  // The reduced costs are those the duals imply: Clp gives them in the
  // wrong sense on a maximization without matrix entries.
  bool optimal_ok(ClpSimplex& s) {
    implied_reduced_costs(p->m, s.dualRowSolution(), s.dualColumnSolution());
    return optimal_certificate(p->m, s.primalColumnSolution(), s.dualRowSolution(),
                               s.dualColumnSolution(), tol, &why);
  }
  bool farkas_ok(ClpSimplex& s, double* gap = nullptr) {
    std::unique_ptr<double[]> ray(s.infeasibilityRay());
    if (ray && farkas_certificate(p->m, ray.get(), gap)) return true;
    why = ray ? "the engine's infeasibility ray does not prove it"
              : "the engine gave no infeasibility ray";
    return false;
  }
  bool ray_ok(ClpSimplex& s) {
    std::unique_ptr<double[]> ray(s.unboundedRay());
    if (ray && ray_certificate(p->m, ray.get(), tol.primal)) return true;
    why = ray ? "the engine's ray is not a direction of improvement" : "the engine gave no ray";
    return false;
  }

  int simplex(ClpSimplex& s, bool primal, int from_values = 0) {
    if (primal)
      s.primal(from_values);
    else
      s.dual();
    run.simplex += s.numberIterations();
    return s.status();
  }

  // The answer of s with its certificate, or nothing (unsolved) when the
  // certificate is missing.
  verdict check(ClpSimplex& s, int status) {
    final = &s;
    if (limited(status)) return verdict::limit;
    switch (status) {
      case 0:
        if (optimal_ok(s)) return verdict::optimal;
        break;
      case 1:
        if (s.secondaryStatus() == 1) {
          // Stopped at the objective limit: the duals must prove the bound.
          double bound = 0, scale = 0, cutoff = p->ctl.d(XPRS_MIPABSCUTOFF);
          if (dual_bound(p->m, s.dualRowSolution(), s.dualColumnSolution(), tol, &bound, &scale,
                         &why) &&
              (bound - cutoff) * p->m.sense >=
                  -tol.dual * std::max({1.0, std::fabs(cutoff), 1e-3 * scale}))
            return verdict::dual_cutoff;
          if (why.empty()) why = "the duals do not prove the objective limit";
          break;
        }
        if (farkas_ok(s)) return verdict::infeasible;
        break;
      case 2:
        if (ray_ok(s) && primal_feasible(p->m, s.primalColumnSolution(), tol.primal, &why))
          return verdict::unbounded;
        break;
      default:
        why = "the engine ended with status " + std::to_string(status);
    }
    return verdict::unsolved;
  }

  // A point that holds only within the tolerance (not as exactly as the
  // engines' points usually do) may belong to a problem that is infeasible
  // in exact terms: a ray that proves it decides.
  verdict edge(verdict v) {
    if (v != verdict::optimal && v != verdict::unbounded) return v;
    const double* x = use_point ? point.data() : final->primalColumnSolution();
    if (primal_violation(p->m, x) <= 0.05 * tol.primal) return v;
    // Only a ray that puts every point well outside (a fifth of the
    // tolerance) overrules a point that holds within it.
    double gap = 0;
    bool keep_point = use_point;
    if (nearly_infeasible(&gap) == verdict::infeasible && gap >= 0.2 * tol.primal)
      return verdict::infeasible;
    use_point = keep_point;
    return v;
  }

  verdict first(ClpSimplex& s, int status) {
    if (run.interior_only) {  // barrier without crossover: the interior point itself
      final = &s;
      if (limited(status)) return at_barrier_limit(s, status);
      if (status == 0 && interior_certificate(p->m, s.primalColumnSolution(), s.dualRowSolution(),
                                              s.dualColumnSolution(), tol, &why))
        return verdict::optimal;
      run.interior_only = false;
      return afresh();
    }
    verdict v = check(s, status);
    if (v != verdict::unsolved) return v;
    if (status == 0) {
      // An optimum off by a little: the primal simplex from its basis, then
      // the same without scaling (the engine's tolerances hold in the
      // scaled problem, ours in the loaded one).
      for (int scaled : {1, 0}) {
        if (!scaled) s.scaling(0);
        int st = simplex(s, true, 1);
        v = check(s, st);
        if (v == verdict::optimal || v == verdict::limit) return v;
      }
    }
    return afresh();
  }

  void load_fresh() {
    fresh = std::make_unique<ClpSimplex>();
    load_clp(p->m, *fresh);
    run.setup(*fresh, log, handler);
    fresh->setDualObjectiveLimit(COIN_DBL_MAX);
    fresh->scaling(0);  // tolerances on the loaded problem, as the checks
    final = fresh.get();
  }

  verdict afresh() {
    load_fresh();
    ClpSimplex& t = *fresh;
    int st = simplex(t, false);
    if (st == 2) st = simplex(t, true);
    verdict v = check(t, st);
    if (v != verdict::unsolved) return v;
    return phases();
  }

  // Feasibility first (zero objective), then the objective from that basis.
  verdict phases() {
    ClpSimplex& t = *fresh;
    const model& m = p->m;
    t.allSlackBasis(true);
    for (int j = 0; j < m.ncols; ++j) t.setObjectiveCoefficient(j, 0.0);
    int st = simplex(t, false);
    if (limited(st)) return verdict::limit;
    if (st == 1 && farkas_ok(t)) return verdict::infeasible;
    bool feasible = st == 0 && primal_feasible(m, t.primalColumnSolution(), tol.primal, &why);
    if (!feasible) {
      st = simplex(t, true);
      if (limited(st)) return verdict::limit;
      if (st == 1) {
        if (farkas_ok(t) || elastic_ray(nullptr)) return verdict::infeasible;
        say(p, 1, "Both simplex methods find no feasible point without presolve; " + why + ".");
        return verdict::infeasible;
      }
      feasible = st == 0 && primal_feasible(m, t.primalColumnSolution(), tol.primal, &why);
      if (!feasible) return nearly_infeasible();
    }
    point.assign(t.primalColumnSolution(), t.primalColumnSolution() + m.ncols);
    for (int j = 0; j < m.ncols; ++j) t.setObjectiveCoefficient(j, m.obj[j]);
    st = simplex(t, true);
    verdict v = check(t, st);
    if (v == verdict::optimal || v == verdict::unbounded || v == verdict::limit) return v;
    if (st == 0) {
      st = simplex(t, false);
      if (check(t, st) == verdict::optimal) return verdict::optimal;
    }
    return recession();
  }

  // The engine accepts a point just outside our tolerance: with a tighter
  // one the dual simplex may find the ray that proves infeasibility.
  verdict nearly_infeasible(double* gap = nullptr) {
    // A new model: after other solves, or with perturbation, Clp ends such
    // solves without a ray.
    ClpSimplex t;
    load_clp(p->m, t);
    t.passInMessageHandler(&log);
    t.setLogLevel(clp_log_level(p));
    t.passInEventHandler(&handler);
    t.setMaximumIterations(p->ctl.i(XPRS_LPITERLIMIT));
    t.scaling(0);
    t.setPrimalTolerance(std::fmin(1e-9, tol.primal * 1e-3));
    for (int j = 0; j < p->m.ncols; ++j)
      t.setObjectiveCoefficient(j, 0.0);  // rays come from a zero objective
    int st = simplex(t, false);
    if (limited(st)) return verdict::limit;
    if ((st == 1 && farkas_ok(t, gap)) || elastic_ray(gap)) {
      use_point = false;
      return verdict::infeasible;
    }
    return verdict::unsolved;
  }

  // Clp sometimes ends an infeasible solve without a ray. The least total
  // violation, min sum of s+ + s- over lo <= Ax + s+ - s- <= up and the
  // bounds, always has an optimum, and its row duals, when it is positive,
  // are a Farkas ray.
  bool elastic_ray(double* gap) {
    const model& m = p->m;
    ClpSimplex e;
    load_clp(m, e);
    e.passInMessageHandler(&log);
    e.setLogLevel(0);
    e.passInEventHandler(&handler);
    e.setMaximumIterations(p->ctl.i(XPRS_LPITERLIMIT));
    e.setPrimalTolerance(std::fmin(1e-9, tol.primal * 1e-3));
    e.setOptimizationDirection(1);
    for (int j = 0; j < m.ncols; ++j) e.setObjectiveCoefficient(j, 0.0);
    for (int i = 0; i < m.nrows; ++i) {
      if (m.rowtype[i] == 'N') continue;
      for (double sign : {1.0, -1.0}) e.addColumn(1, &i, &sign, 0.0, COIN_DBL_MAX, 1.0);
    }
    int st = simplex(e, false);
    if (st != 0 || !(e.objectiveValue() > 0)) return false;
    // The duals of the loaded rows, in the same sense for every row.
    if (farkas_certificate(m, e.dualRowSolution(), gap)) return true;
    why = "the least violation has no dual that proves infeasibility";
    return false;
  }

  // On an unbounded problem the barrier runs to its iteration limit with a
  // feasible point that grows along a ray: the ray, when there is one,
  // makes the verdict. Otherwise the solve is unfinished.
  verdict at_barrier_limit(ClpSimplex& s, int status) {
    if (status != 3 || run.stop.must_stop()) return verdict::limit;
    const double* x = s.primalColumnSolution();
    if (!primal_feasible(p->m, x, tol.primal)) return verdict::limit;
    point.assign(x, x + p->m.ncols);
    std::string kept = why;
    if (recession(true) == verdict::unbounded) return verdict::unbounded;
    use_point = false;
    why = kept;
    final = &s;
    return verdict::limit;
  }

  // min c'd over the directions every row and bound allows, d in [-1, 1]:
  // a negative optimum is a ray, with the feasible point found before.
  // ray_only: without a ray nothing is decided.
  verdict recession(bool ray_only = false) {
    const model& m = p->m;
    ClpSimplex r;
    load_clp(m, r);
    run.setup(r, log, handler);
    r.setDualObjectiveLimit(COIN_DBL_MAX);
    for (int j = 0; j < m.ncols; ++j) {
      r.setColumnLower(j, std::isfinite(clean_bound(m.lb[j])) ? 0.0 : -1.0);
      r.setColumnUpper(j, std::isfinite(clean_bound(m.ub[j])) ? 0.0 : 1.0);
    }
    for (int i = 0; i < m.nrows; ++i) {
      if (m.rowtype[i] == 'N') continue;
      r.setRowLower(i, std::isfinite(clean_bound(m.row_lower(i))) ? 0.0 : -COIN_DBL_MAX);
      r.setRowUpper(i, std::isfinite(clean_bound(m.row_upper(i))) ? 0.0 : COIN_DBL_MAX);
    }
    int st = simplex(r, true);
    if (limited(st)) return verdict::limit;
    if (st == 0 && ray_certificate(m, r.primalColumnSolution(), tol.primal)) {
      use_point = true;
      return verdict::unbounded;
    }
    if (st != 0 || ray_only) {
      why = "the recession problem ended with status " + std::to_string(st);
      return verdict::unsolved;
    }
    // Feasible within the tolerance, bounded, and still no optimum passes:
    // the problem lies on the edge of feasibility.
    use_point = false;
    verdict v = nearly_infeasible();
    if (v == verdict::unsolved)
      why = "no optimum passes its check on a problem at the edge of feasibility";
    return v;
  }
};

int solve_lp_impl(XPRSprob p, const char* flags, bool cutoffs);

}  // namespace

int solve_lp(XPRSprob p, const char* flags) {
  if (!barrier_chosen(p, flags)) return solve_lp_impl(p, flags, true);
  // Clp's barrier fails an assertion and aborts on some unbounded problems
  // (20 of 2000 small random LPs): it runs in a child process, and the dual
  // simplex classifies the problem when the child dies.
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  int rc = 0;
  child_outcome out = run_contained(p, stop, [&] { rc = solve_lp_impl(p, flags, true); });
  p->start.basis = false;  // used up by the child
  if (out.end == child_end::finished) return rc;
  p->res = results{};
  if (out.end == child_end::killed) {
    say(p, 3, "The barrier did not stop when asked and was ended.");
    p->res.lpstatus = 4;
    return 0;
  }
  say(p, 1, "The barrier ended by an engine fault: the dual simplex classifies the problem.");
  return solve_lp_impl(p, "d", true);
}

// The dual simplex: never the barrier, which runs contained only in solve_lp.
int solve_relaxation(XPRSprob p) { return solve_lp_impl(p, "d", false); }

bool relaxation_optimal(XPRSprob p, const ClpSimplex& s, std::string* why) {
  lp_tolerances tol{p->ctl.d(XPRS_FEASTOL), p->ctl.d(XPRS_OPTIMALITYTOL)};
  return optimal_certificate(p->m, s.getColSolution(), s.getRowPrice(), s.getReducedCost(), tol,
                             why);
}

namespace {

int solve_lp_impl(XPRSprob p, const char* flags, bool cutoffs) {
  const model& m = p->m;
  results& r = p->res;
  r = results{};
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  lp_run run{p, choose(p, flags), stop, cutoffs};
  engine_log log(p, clp_log_level(p));
  clp_stop handler(&stop);
  ClpSimplex s;
  load_clp(m, s);
  run.setup(s, log, handler);

  bool warm = p->start.basis;  // a warm start skips presolve, which would lose the basis
  if (warm) put_clp_basis(s, p->start.rowstat, p->start.colstat);
  // A point given without a basis starts the simplex methods; Clp's barrier
  // takes no starting point.
  bool point = !warm && run.alg != algorithm::barrier &&
               p->start.lpx.size() == static_cast<std::size_t>(m.ncols);
  run.cold = !warm && !point;
  int status = point                                    ? run.from_point(s, p->start.lpx)
               : p->ctl.i(XPRS_PRESOLVE) != 0 && !warm ? solve_presolved(run, s, log, handler)
                                                        : run.solve(s);
  p->start.basis = false;  // used up: the solve's own basis is the current one now
  // The dual simplex calls a problem unbounded when it is dual infeasible;
  // the primal simplex confirms it, or finds it infeasible.
  if (status == 2 && run.alg != algorithm::primal) {
    s.primal();
    run.simplex += s.numberIterations();
    status = s.status();
  }
  settle st{p, run, log, handler};
  verdict v;
  if (status == kPresolveInfeasible) {
    // Presolve's reductions can be wrong: the full problem decides. A
    // confirmed verdict reads as presolve's own, without a solve.
    v = st.edge(st.afresh());
    if (v == verdict::infeasible) {
      say(p, 1, "Presolve finds the problem infeasible.");
      r.lpstatus = 2;
      return 0;
    }
    say(p, 1, "Presolve finds the problem infeasible, the problem without presolve does not.");
  } else {
    v = st.edge(st.first(s, status));
  }
  r.simplex_iters = run.simplex;
  r.barrier_iters = run.barrier;
  ClpSimplex& f = *st.final;
  double cutoff = p->ctl.d(XPRS_MIPABSCUTOFF);
  switch (v) {
    case verdict::optimal:
      r.lpstatus = 1;
      if (cutoffs && std::fabs(cutoff) < 1e40 &&
          (f.objectiveValue() - cutoff) * m.sense > 1e-9 * (1 + std::fabs(cutoff)))
        r.lpstatus = 3;
      break;
    case verdict::infeasible:
      r.lpstatus = 2;
      break;
    case verdict::dual_cutoff:
      r.lpstatus = 6;
      break;
    case verdict::unbounded:
      r.lpstatus = 5;
      break;
    case verdict::limit:
      r.lpstatus = 4;
      break;
    case verdict::unsolved:
      r.lpstatus = 7;
      say(p, 1,
          "No answer of the engine passes its check (" + st.why + "): the problem is unsolved.");
      break;
  }
  std::vector<double> boxed;
  if (r.lpstatus == 1 && boxed_optimum(p, f, st.use_point ? &st.point : nullptr, boxed)) {
    say(p, 1,
        "The optimum found has values of 1e9 or more along a direction that costs nothing; an "
        "optimum within "
        "the data's size is reported instead, without a basis.");
    take_solution(p, f, false, &boxed);
    return 0;
  }
  take_solution(p, f, !run.interior_only, st.use_point ? &st.point : nullptr);
  return 0;
}

}  // namespace

}  // namespace opt
