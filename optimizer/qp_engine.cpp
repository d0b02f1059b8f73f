// Convex quadratic objectives over linear rows with Clp, then Ipopt. Clp's
// statuses on quadratic problems cannot be trusted (an infeasible problem
// "optimal", a suboptimal point "optimal"), nor Ipopt's without a check, so
// every answer is checked against the optimality conditions; what fails is
// classified by linear programs whose answers are certified in turn.
#include "optimizer/qp_engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ClpCholeskyBase.hpp"
#include "ClpInterior.hpp"
#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"
#include "optimizer/basis.h"
#include "optimizer/coin_model.h"
#include "optimizer/engine_modules.h"
#include "optimizer/lp_engine.h"
#include "optimizer/qp_checks.h"
#include "optimizer/qp_polish.h"
#include "optimizer/quad_engines.h"
#include "optimizer/stall_guard.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

// Up to this many columns Clp is tried first (the primal simplex by
// default, for the basis it leaves); larger problems go to Ipopt unless the
// simplex is asked for: beyond this size Clp's barrier rarely passes the
// optimality check and its primal slows down (see the README).
constexpr int kClpMaxColumns = 100;

CoinPackedMatrix lower_triangle(const sym_matrix& h) {
  std::vector<CoinBigIndex> start(h.start.begin(), h.start.end());
  return CoinPackedMatrix(true, h.n, h.n, static_cast<CoinBigIndex>(h.val.size()), h.val.data(),
                          h.row.data(), start.data(), nullptr);
}

void load_qp(const model& m, const qp_data& d, ClpSimplex& s) {
  load_clp(m, s);
  s.setOptimizationDirection(1);
  for (int j = 0; j < m.ncols; ++j) s.setObjectiveCoefficient(j, d.c[j]);
  if (!d.h.empty()) s.loadQuadraticObjective(lower_triangle(d.h));
}

// A point of the minimized problem with row duals, and the primal
// simplex's basis when it is the point's.
struct qp_point {
  std::vector<double> x, y;
  bool basis = false;
  std::vector<int> rowstat, colstat;
};

qp_point point_of(const ClpSimplex& s, const model& m, bool basis) {
  qp_point pt;
  pt.x.assign(s.getColSolution(), s.getColSolution() + m.ncols);
  pt.y.assign(s.getRowPrice(), s.getRowPrice() + m.nrows);
  pt.basis = basis;
  if (basis) take_clp_basis(s, pt.rowstat, pt.colstat);
  return pt;
}

struct clp_qp {
  XPRSprob p;
  const qp_data& d;
  engine_log log;
  stop_state stop;
  clp_watch handler;
  double ptol, dtol, allowance;
  int simplex = 0, barrier = 0;

  clp_qp(XPRSprob prob, const qp_data& data)
      : p(prob),
        d(data),
        log(prob, engine_output(prob) ? 1 : 0),
        stop(prob, prob->ctl.i(XPRS_MAXTIME)),
        handler(&stop),
        ptol(prob->ctl.d(XPRS_FEASTOL)),
        dtol(prob->ctl.d(XPRS_OPTIMALITYTOL)),
        allowance(stall_allowance(prob->m)) {}

  void setup(ClpSimplex& s) {
    load_qp(p->m, d, s);
    s.passInMessageHandler(&log);
    s.setLogLevel(engine_output(p) ? 1 : 0);
    s.passInEventHandler(&handler);
    s.setPrimalTolerance(p->ctl.d(XPRS_FEASTOL));
    s.setDualTolerance(p->ctl.d(XPRS_OPTIMALITYTOL));
    s.setMaximumIterations(p->ctl.i(XPRS_LPITERLIMIT));
  }

  // Returns Clp's status, or -1 when it ran into our own cap: its quadratic
  // primal can cycle for ever, and that is no verdict. It can also loop
  // inside one iteration, where only the stall guard ends it.
  int primal(ClpSimplex& s) {
    int limit = p->ctl.i(XPRS_LPITERLIMIT), cap = 20 * (p->m.ncols + p->m.nrows) + 1000;
    s.setMaximumIterations(std::min(limit, cap));
    {
      stall_guard guard(allowance);
      s.primal();
    }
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
    b.setMaximumBarrierIterations(p->ctl.i(XPRS_BARITERLIMIT));
    {
      stall_guard guard(allowance);
      b.primalDual();
    }
    barrier += b.numberIterations();
    int st = b.status();
    b.returnModel(s);
    return st;
  }

  // Optimal by the engine's own duals, or else by the linearized program's,
  // which then replace them (and the basis is no longer the point's).
  bool verified(qp_point& pt, std::string& why) {
    why = kkt_failure(p->m, d, pt.x.data(), pt.y.data(), ptol, dtol);
    if (why.empty()) return true;
    std::vector<double> y;
    if (!linearized_duals(p->m, d, pt.x.data(), y, &handler)) return false;
    if (!kkt_failure(p->m, d, pt.x.data(), y.data(), ptol, dtol).empty()) return false;
    pt.y = std::move(y);
    pt.basis = false;
    return true;
  }

  // A verified point whose multipliers are not all on their bounds and rows
  // (an interior point's) moves onto its optimal face when that passes.
  void polish(qp_point& pt) {
    if (exact_complementarity(p->m, d, pt.x.data(), pt.y.data(), dtol)) return;
    if (polish_qp_point(p->m, d, pt.x, pt.y, ptol, dtol)) pt.basis = false;
  }
};

// The point in the caller's sense. Only the primal simplex leaves a basis;
// a point without one reports no simplex iterations, so that no basis is
// looked for.
void report(XPRSprob p, const qp_data& d, const clp_qp& run, const qp_point& pt, int lpstatus) {
  const model& m = p->m;
  results& r = p->res;
  r.lpstatus = lpstatus;
  r.simplex_iters = pt.basis ? run.simplex : 0;
  r.barrier_iters = run.barrier;
  double sense = m.sense;
  const double* x = pt.x.data();
  r.x = pt.x;
  std::vector<double> act = m.activities(x);
  r.slack.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.slack[i] = m.rhs[i] - act[i];
  r.dual = pt.y;
  for (double& v : r.dual) v *= sense;
  std::vector<double> g(m.ncols), aty(m.ncols, 0.0);
  d.h.multiply(x, g.data());
  if (m.nrows > 0) to_coin(m).matrix.transposeTimes(pt.y.data(), aty.data());
  r.dj.resize(m.ncols);
  for (int j = 0; j < m.ncols; ++j) r.dj[j] = sense * (g[j] + d.c[j] - aty[j]);
  double obj = 0;
  for (int j = 0; j < m.ncols; ++j) obj += m.obj[j] * x[j];
  r.lpobj = obj + sense * d.h.form(x) / 2;
  r.have_lpsol = true;
  r.have_basis = pt.basis;
  if (pt.basis) {
    r.rowstat = pt.rowstat;
    r.colstat = pt.colstat;
  }
}

// What the linear programs say about a problem whose engine failed:
// infeasible and unbounded are settled here, with their certificates.
struct classifier {
  XPRSprob p;
  const qp_data& d;
  clp_qp& run;
  bool done = false;
  rows_verdict rows;
  std::vector<double> ray;

  void run_once() {
    if (done) return;
    done = true;
    rows = certify_rows(p->m, run.ptol, &run.handler);
    if (rows.kind == rows_kind::feasible) ray = descent_ray(p->m, d, &run.handler);
  }
  // Reports 2 or 5 and returns true when the problem is settled.
  bool settled(const qp_point& last) {
    run_once();
    if (rows.kind == rows_kind::infeasible) {
      report(p, d, run, last, 2);
      return true;
    }
    if (rows.kind == rows_kind::feasible && !ray.empty()) {
      qp_point pt;
      pt.x = rows.x;
      pt.y.assign(p->m.nrows, 0.0);
      report(p, d, run, pt, 5);
      return true;
    }
    return false;
  }
};

// Ipopt's verdict on the whole problem, checked as Clp's are; what fails
// its check leaves the problem unsolved, saying why.
void check_ipopt(XPRSprob p, const qp_data& d, clp_qp& run, classifier& cls) {
  const model& m = p->m;
  results& r = p->res;
  int iterations = r.barrier_iters;
  auto replace = [&](const qp_point& pt, int status) {
    report(p, d, run, pt, status);
    r.simplex_iters = 0;
    r.barrier_iters = iterations;
  };
  if (r.lpstatus == 1) {
    qp_point pt;
    pt.x = r.x;
    pt.y = r.dual;
    for (double& v : pt.y) v *= m.sense;
    std::string why;
    if (run.verified(pt, why)) {
      run.polish(pt);
      return replace(pt, 1);
    }
    pt.y.assign(m.nrows, 0.0);
    if (cls.settled(pt)) {  // "optimal" far out on an unbounded problem
      r.barrier_iters = iterations;
      return;
    }
    say(p, 4, "Ipopt's point is not optimal (" + why + "): the problem is unsolved.");
    r.lpstatus = 7;
  } else if (r.lpstatus == 2) {
    cls.run_once();
    if (cls.rows.kind == rows_kind::infeasible) return;
    qp_point last;
    last.x = r.x;
    last.y.assign(m.nrows, 0.0);
    if (cls.settled(last)) {
      r.barrier_iters = iterations;
      return;
    }
    say(p, 4,
        cls.rows.kind == rows_kind::feasible ? "Ipopt called the problem infeasible, but its rows "
                                               "have a feasible point: the problem is unsolved."
                                             : "Ipopt called the problem infeasible and no linear "
                                               "program confirms it: the problem is unsolved.");
    r.lpstatus = 7;
  } else if (r.lpstatus == 5) {
    std::vector<double> ray = descent_ray(m, d, &run.handler);
    if (!ray.empty() && point_feasible(m, r.x.data(), run.ptol)) return;
    qp_point last;
    last.x = r.x;
    last.y.assign(m.nrows, 0.0);
    if (!ray.empty() && cls.settled(last)) {
      r.barrier_iters = iterations;
      return;
    }
    say(p, 4,
        "Ipopt called the problem unbounded, but no descent direction from a feasible point "
        "confirms it: "
        "the problem is unsolved.");
    r.lpstatus = 7;
  } else if (r.lpstatus == 7 || (r.lpstatus == 4 && !run.stop.must_stop())) {
    // Failed or at its iteration limit: Ipopt diverges on unbounded and
    // infeasible problems, which the linear programs may settle.
    qp_point last;
    last.x = r.x.empty() ? std::vector<double>(m.ncols, 0.0) : r.x;
    last.y.assign(m.nrows, 0.0);
    if (cls.settled(last)) r.barrier_iters = iterations;
  }
}

}  // namespace

qp_stage first_qp_stage(XPRSprob p, const char* flags) {
  char c = flags ? flags[0] : '\0';
  bool small = p->m.ncols <= kClpMaxColumns;
  bool barrier = c == 'b' || (c != 'p' && c != 'd' && p->ctl.i(XPRS_DEFAULTALG) == 4);
  bool simplex = c == 'p' || c == 'd' ||
                 (c != 'b' && (p->ctl.i(XPRS_DEFAULTALG) == 2 || p->ctl.i(XPRS_DEFAULTALG) == 3));
  if (simplex) return qp_stage::primal;
  if (!small) return qp_stage::ipopt;
  return barrier ? qp_stage::barrier : qp_stage::primal;
}

qp_stage next_qp_stage(const model& m, qp_stage s) {
  return s == qp_stage::primal && m.ncols <= kClpMaxColumns ? qp_stage::barrier : qp_stage::ipopt;
}

void solve_qp_from(XPRSprob p, const quad_verdict& v, qp_stage stage, volatile int* reached) {
  const model& m = p->m;
  qp_data d = minimized(m);
  clp_qp run(p, d);
  classifier cls{p, d, run, false, {}, {}};
  qp_point last;
  bool have_point = false;
  std::string why;
  auto mark = [&](qp_stage s) {
    if (reached) *reached = static_cast<int>(s);
  };
  if (stage == qp_stage::primal) {
    mark(stage);
    ClpSimplex s;
    run.setup(s);
    if (p->start.basis) put_clp_basis(s, p->start.rowstat, p->start.colstat);
    int st = run.primal(s);
    last = point_of(s, m, true);
    have_point = true;
    if (run.stop.must_stop() || st == 5) return report(p, d, run, last, 4);
    if (st == 3) {  // the caller's iteration limit: unfinished, unless certified
      if (!cls.settled(last)) report(p, d, run, last, 4);
      return;
    }
    if (run.verified(last, why)) {
      run.polish(last);
      return report(p, d, run, last, 1);
    }
    say(p, 1, "The primal simplex's point is not optimal (" + why + "): checking the problem.");
    last.basis = false;
    if (cls.settled(last)) return;
    stage = next_qp_stage(m, stage);
  }
  if (stage == qp_stage::barrier && !run.stop.must_stop()) {
    mark(stage);
    ClpSimplex s;
    run.setup(s);
    int st = run.interior(s);
    last = point_of(s, m, false);
    have_point = true;
    if (run.stop.must_stop()) return report(p, d, run, last, 4);
    // At its iteration limit too: it diverges on unbounded and infeasible
    // problems, which the linear programs settle, and Ipopt has the same
    // limit.
    if (st != 3 && run.verified(last, why)) {
      run.polish(last);
      return report(p, d, run, last, 1);
    }
    say(p, 1,
        st == 3 ? std::string("The barrier reached its iteration limit: checking the problem.")
                : "The barrier's point is not optimal (" + why + "): checking the problem.");
    if (cls.settled(last)) return;
  }
  if (have_point && run.stop.must_stop()) return report(p, d, run, last, 4);
  mark(qp_stage::ipopt);
  if (have_point) say(p, 1, "Clp did not reach an optimal point: Ipopt solves the problem.");
  std::string missing;
  const nl_engines* nl = nonlinear_engines(missing);
  if (!nl) {
    say(p, 4, "Ipopt cannot be loaded: " + missing + ".");
    p->res.lpstatus = 7;
    return;
  }
  nl->solve_nlp(p, v);
  check_ipopt(p, d, run, cls);
  p->res.barrier_iters += run.barrier;
}

void solve_qp_clp(XPRSprob p, const char* flags, const quad_verdict& v) {
  solve_qp_from(p, v, first_qp_stage(p, flags), nullptr);
}

}  // namespace opt
