// Mixed-integer problems with a quadratic objective or quadratic rows:
// Bonmin's branch-and-bound over Ipopt (its other algorithms abort or stall
// on these versions). Bonmin trusts convexity, which the caller has checked.
// Its integer solutions are checked and polished before they count, and each
// new one goes to the caller at once: the child may still die or be killed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BonBonminSetup.hpp"
#include "BonCbc.hpp"
#include "BonTMINLP.hpp"
#include "CbcEventHandler.hpp"
#include "CbcModel.hpp"
#include "optimizer/contain.h"
#include "optimizer/minlp_fallback.h"
#include "optimizer/minlp_incumbent.h"
#include "optimizer/nonlinear/minlp_oa.h"
#include "optimizer/minlp_tuning.h"
#include "optimizer/nlp_model.h"
#include "optimizer/nonlinear/ipopt_options.h"
#include "optimizer/nonlinear/minlp_polish.h"
#include "optimizer/nonlinear/nlp_forward.h"
#include "optimizer/qp_checks.h"
#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

class bonmin_problem : public nlp_forward<Bonmin::TMINLP> {
 public:
  bonmin_problem(const nlp_model& nlp, const model& m, stop_state& stop)
      : nlp_forward(nlp), m_(m), stop_(stop) {
    make_sets();
    make_hints();
  }

  // Cbc hears of no stop during root strong branching or an NLP solve:
  // once one is asked for, evaluations fail, and Bonmin gives up (it throws).
  bool eval_f(Index n, const Number* x, bool fresh, Number& f) override {
    return !stop_.must_stop() && nlp_forward::eval_f(n, x, fresh, f);
  }
  bool eval_g(Index n, const Number* x, bool fresh, Index m, Number* g) override {
    return !stop_.must_stop() && nlp_forward::eval_g(n, x, fresh, m, g);
  }

  bool get_variables_types(Index n, VariableType* types) override {
    for (int j = 0; j < n; ++j) {
      char t = m_.coltype[j];
      // Bonmin insists on bounds 0 and 1 for a binary column.
      bool binary = t == 'B' && m_.lb[j] == 0 && m_.ub[j] == 1;
      types[j] = t == 'C' ? CONTINUOUS : binary ? BINARY : INTEGER;
    }
    return true;
  }
  bool get_variables_linearity(Index n, Ipopt::TNLP::LinearityType* types) override {
    for (int j = 0; j < n; ++j)
      types[j] = nlp_.column_is_nonlinear(j) ? Ipopt::TNLP::NON_LINEAR : Ipopt::TNLP::LINEAR;
    return true;
  }
  bool get_constraints_linearity(Index m, Ipopt::TNLP::LinearityType* types) override {
    for (int k = 0; k < m; ++k)
      types[k] = nlp_.row_is_quadratic(k) ? Ipopt::TNLP::NON_LINEAR : Ipopt::TNLP::LINEAR;
    return true;
  }
  void finalize_solution(SolverReturn, Index, const Number*, Number) override {}
  const BranchingInfo* branchingInfo() const override {
    return hints_.size > 0 ? &hints_ : nullptr;
  }
  const SosInfo* sosConstraints() const override { return sets_.num > 0 ? &sets_ : nullptr; }

 private:
  // The special ordered sets, in the arrays Bonmin frees itself.
  void make_sets() {
    int ns = static_cast<int>(m_.settype.size());
    if (ns == 0) return;
    int nz = static_cast<int>(m_.setind.size());
    sets_.num = ns;
    sets_.numNz = nz;
    sets_.types = new char[ns];
    sets_.priorities = new int[ns];
    sets_.starts = new int[ns + 1];
    sets_.indices = new int[nz];
    sets_.weights = new double[nz];
    for (int s = 0; s <= ns; ++s)
      sets_.starts[s] = static_cast<int>(m_.setstart[s] - m_.setstart[0]);
    for (int s = 0; s < ns; ++s) {
      sets_.types[s] = static_cast<char>(m_.settype[s] - '0');  // 1 or 2, as numbers
      sets_.priorities[s] = 1;
    }
    std::memcpy(sets_.indices, m_.setind.data(), nz * sizeof(int));
    std::memcpy(sets_.weights, m_.setref.data(), nz * sizeof(double));
  }

  // Priorities (lower values branch first; unset ones 1000, as for Cbc) and
  // preferred directions (Osi's 1 up, 0 down, -1 none), per column.
  void make_hints() {
    if (m_.priority.empty() && m_.direction.empty()) return;
    int n = m_.ncols;
    hints_.size = n;
    if (!m_.priority.empty()) {
      hints_.priorities = new int[n];
      for (int j = 0; j < n; ++j)
        hints_.priorities[j] = m_.priority[j] >= 0 ? m_.priority[j] : 1000;
    }
    if (!m_.direction.empty()) {
      hints_.branchingDirections = new int[n];
      for (int j = 0; j < n; ++j) {
        char d = m_.direction[j];
        hints_.branchingDirections[j] = d == 'U' ? 1 : d == 'D' ? 0 : -1;
      }
    }
  }

  const model& m_;
  stop_state& stop_;
  SosInfo sets_;
  BranchingInfo hints_;
};

// The best checked integer solution seen so far, in the minimized sense.
struct incumbent {
  XPRSprob p;
  const nlp_model& nlp;
  std::vector<double> x;
  double f = kInf;
  double seen = kInf;  // the engine's objective last looked at

  // A point from the engine: kept (and published) when it passes the
  // checks and is better.
  bool offer(const double* point) {
    if (!point || !acceptable_incumbent(p, nlp, point)) return false;
    double v = nlp.f(point);
    if (!(v < f)) return false;
    x.assign(point, point + nlp.n());
    f = v;
    publish_incumbent(x);
    return true;
  }
};

// Passes the search's new solutions on, and ends the search on an interrupt
// or at the time limit. Heuristics run sub-searches with copies of this
// handler: their points are checked like any other.
class bab_watch : public CbcEventHandler {
 public:
  bab_watch(stop_state* s, incumbent* best) : s_(s), best_(best) {}
  CbcAction event(CbcEvent) override {
    if (model_ && model_->getNumCols() == best_->nlp.n() && model_->bestSolution()) {
      double v = model_->getMinimizationObjValue();
      if (v != best_->seen) {
        best_->seen = v;
        best_->offer(model_->bestSolution());
      }
    }
    return s_->must_stop() ? stop : noAction;
  }
  CbcEventHandler* clone() const override { return new bab_watch(*this); }

 private:
  stop_state* s_;
  incumbent* best_;
};

int mip_status(Bonmin::Bab::MipStatuses st) {
  switch (st) {
    case Bonmin::Bab::FeasibleOptimal:
      return 6;
    case Bonmin::Bab::ProvenInfeasible:
      return 5;
    case Bonmin::Bab::Feasible:
      return 4;
    case Bonmin::Bab::UnboundedOrInfeasible:
      return 7;
    default:
      return 3;
  }
}

void set_bonmin_options(XPRSprob p, Bonmin::BonminSetup& setup, bool linear_rows,
                        const stop_state& stop) {
  Ipopt::OptionsList& o = *setup.options();
  const control_set& c = p->ctl;
  const minlp_settings& tune = minlp_tuning();
  set_ipopt_options(p, o, "", linear_rows);
  relax_bounds_for_search(o, "");
  o.SetIntegerValue("print_level", 0);  // one Ipopt log per node is too much
  o.SetStringValue("bonmin.algorithm", tune.algorithm == "OA" ? "B-BB" : tune.algorithm);
  // lp-strong-branching reports completion after 0 nodes with wrong values;
  // Bonmin's default (strong branching at the root) can branch on a column
  // already fixed and fail an assertion.
  o.SetStringValue("bonmin.variable_selection", tune.variable_selection);
  // Its sub-search ignores stop requests, and its points were taken as
  // optimal with a continuous column still at Ipopt's bound push.
  o.SetStringValue("bonmin.heuristic_dive_MIP_fractional", "no");
  o.SetIntegerValue("bonmin.bb_log_level", engine_output(p) ? 1 : 0);
  o.SetIntegerValue("bonmin.nlp_log_level", 0);
  o.SetIntegerValue("bonmin.node_limit", c.i(XPRS_MAXNODE));
  o.SetNumericValue("bonmin.allowable_fraction_gap", c.d(XPRS_MIPRELSTOP));
  o.SetNumericValue("bonmin.allowable_gap", c.d(XPRS_MIPABSSTOP));
  o.SetNumericValue("bonmin.integer_tolerance", c.d(XPRS_MIPTOL));
  if (int n = c.i(XPRS_MAXMIPSOL); n > 0) o.SetIntegerValue("bonmin.solution_limit", n);
  if (double cutoff = c.d(XPRS_MIPABSCUTOFF); std::fabs(cutoff) < 1e40)
    o.SetNumericValue("bonmin.cutoff", cutoff * p->m.sense);
  if (stop.limit != kInf) o.SetNumericValue("bonmin.time_limit", std::max(stop.left(), 0.01));
}

// Work allowed to the checked search when it stands in for Bonmin.
constexpr long kCheckedNodes = 5000;
// Bonmin's optimum is searched again up to this many columns.
constexpr int kConfirmColumns = 20;

// Bonmin drops nodes whose solve failed without a word, and its statuses
// carry no evidence: the checked search settles what it left (no answer,
// infeasible, unfinished) and confirms its optimum, starting from its point.
void check_search(XPRSprob p, const quad_verdict& v, const nlp_model& nlp, stop_state& stop,
                  const std::vector<double>& found, bool ended, long budget) {
  results& r = p->res;
  checked_search cs = search_checked(p, v, nlp, stop, false, found, budget);
  r.nodes += static_cast<int>(cs.nodes);
  bool better = !cs.x.empty() && (found.empty() || cs.x != found);
  if (!cs.x.empty()) {
    set_mip_solution(nlp, cs.x, r);
    if (better) publish_incumbent(cs.x);
    r.mipsols = std::max(r.mipsols, 1);
  }
  if (cs.status == 6) {
    if (r.mipstatus != 6 || better)
      say(p, 1, "A checked search over the relaxations proved the optimum.");
    r.mipstatus = 6;
    r.bestbound = r.mipobj;
  } else if (cs.status == 5) {
    if (r.mipstatus != 5)
      say(p, 1, "A checked search over the relaxations proved the problem infeasible.");
    r.mipstatus = 5;
  } else if (r.mipstatus != 6 || better) {
    // Unsettled: Bonmin's optimum stands when the checks found nothing
    // better, as before; anything else is reported as unfinished.
    r.mipstatus = cs.x.empty() ? 3 : 4;
    say(p, 3,
        ended ? "The search could not be confirmed; it is reported as unfinished."
              : "The search ended early on a failed node solve.");
  }
}

// The relaxation of a quadratic objective over linear rows, classified with
// certificates before Bonmin sees it: rows without a point (Farkas) make the
// problem infeasible; a descent direction with an integer point, unbounded
// (with rational data the integer points' hull has the relaxation's
// directions). True when that settled the problem.
bool settled_by_relaxation(XPRSprob p, const quad_verdict& v, const nlp_model& nlp,
                           stop_state& stop) {
  results& r = p->res;
  const model& m = p->m;
  clp_stop handler(&stop);
  rows_verdict rows = certify_rows(m, ipopt_primal_tol(p), &handler);
  if (rows.kind == rows_kind::infeasible) {
    say(p, 1, "The relaxation's rows have no point: the problem is infeasible.");
    r.lpstatus = 2;
    r.mipstatus = 5;
    return true;
  }
  if (rows.kind != rows_kind::feasible) return false;
  if (descent_ray(m, minimized(m), &handler).empty()) return false;
  checked_search found = search_checked(p, v, nlp, stop, true, {},
                                        std::min<long>(kCheckedNodes, p->ctl.i(XPRS_MAXNODE)));
  r.lpstatus = 5;
  r.nodes = static_cast<int>(found.nodes);
  if (found.status == 4) {
    say(p, 1,
        "The relaxation is unbounded and the problem has integer solutions: it is unbounded.");
    r.mipstatus = 7;
  } else if (found.status == 5) {
    say(p, 1, "The relaxation is unbounded, but no integer solution exists.");
    r.mipstatus = 5;
  } else {
    say(p, 3,
        "The relaxation is unbounded; no integer solution was found before the search ended.");
    r.mipstatus = 3;
  }
  return true;
}

// The search of minlp_oa.h, with the same checks of its verdicts as
// Bonmin's. False when it could not run (Bonmin takes the problem).
bool solve_by_tangents(XPRSprob p, const quad_verdict& v, const nlp_model& nlp, stop_state& stop) {
  oa_search s = search_outer_approximation(p, v, nlp, stop);
  if (!s.ran) return false;
  results& r = p->res;
  const model& m = p->m;
  r.nodes = static_cast<int>(s.nodes);
  if (std::isfinite(s.relaxation)) {
    r.lpstatus = 1;
    r.lpobj = m.sense * s.relaxation;
  }
  auto reported = [&](double b) {
    return m.sense * (std::fabs(b) < 1e40 ? b : b > 0 ? kInf : -kInf);
  };
  r.bestbound = reported(s.bound);
  bool stopped = stop.reason.load() != STOP_NONE;
  if (!s.x.empty()) {
    set_mip_solution(nlp, s.x, r);
    r.mipsols = std::max(1, s.solutions);
    // Within the stop gaps, or what the tangents' tolerance leaves.
    double gap = s.f - s.bound;
    double allowed =
        std::max({p->ctl.d(7019), p->ctl.d(7020) * std::fabs(s.f), 1e-6 * (1 + std::fabs(s.f))});
    bool proven = s.complete && gap <= allowed;
    r.mipstatus = proven ? 6 : 4;
    if (proven) r.bestbound = r.mipobj;
    if (s.complete && !proven)
      say(p, 3, "The search ended with a gap its tangents could not close.");
  } else {
    r.mipstatus = s.complete ? 5 : 3;
  }
  long budget = std::min<long>(kCheckedNodes, static_cast<long>(p->ctl.i(8018)) - r.nodes);
  bool doubtful =
      r.mipstatus == 3 || r.mipstatus == 5 || (r.mipstatus == 6 && m.ncols <= kConfirmColumns);
  if (!stopped && doubtful && budget > 0) check_search(p, v, nlp, stop, s.x, true, budget);
  return true;
}

}  // namespace

void solve_minlp_checked(XPRSprob p, const quad_verdict& v) {
  results& r = p->res;
  r = results{};
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  nlp_model nlp(p->m, v.rows, {});
  if (settled_by_relaxation(p, v, nlp, stop)) return;
  r.mipstatus = 3;
  check_search(p, v, nlp, stop, {}, false, std::min<long>(kCheckedNodes, p->ctl.i(XPRS_MAXNODE)));
}

void solve_minlp_bonmin(XPRSprob p, const quad_verdict& v) {
  const model& m = p->m;
  results& r = p->res;
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  nlp_model nlp(m, v.rows, !p->start.mipsol.empty() ? p->start.mipsol : p->start.lpx);
  bool checkable = checked_search_applies(m, v);
  if (checkable && settled_by_relaxation(p, v, nlp, stop)) return;
  if (checkable && minlp_tuning().algorithm == "OA" && solve_by_tangents(p, v, nlp, stop)) return;
  Ipopt::SmartPtr<bonmin_problem> prob = new bonmin_problem(nlp, m, stop);
  incumbent best{p, nlp, {}};
  Bonmin::BonminSetup setup;
  setup.initializeOptionsAndJournalist();
  setup.readOptionsString("");  // never a bonmin.opt of the working folder
  set_bonmin_options(p, setup, v.rows.forms.empty(), stop);
  Bonmin::Bab bab;
  bab_watch watch(&stop, &best);
  bool ended = true;  // false: Bonmin threw (refused evaluations after a stop, or a failed solve)
  try {
    setup.initialize(Ipopt::GetRawPtr(prob));
    bab.model().passInEventHandler(&watch);
    bab(setup);
  } catch (...) {
    ended = false;
  }

  interior_counts(r, ended ? bab.iterationCount() : 0);
  r.nodes = ended ? bab.numNodes() : bab.model().getNodeCount();
  r.mipstatus = ended ? mip_status(bab.mipStatus()) : 3;
  double relax = ended ? bab.continuousRelaxation() : kInf;
  if (std::isfinite(relax) && std::fabs(relax) < 1e40) {
    r.lpstatus = 1;
    r.lpobj = m.sense * relax;
  }
  double bound = ended ? bab.bestBound() : kInf;
  r.bestbound = std::fabs(bound) < 1e40 ? m.sense * bound : (m.sense > 0 ? -kInf : kInf);
  if (ended) best.offer(bab.bestSolution());
  bool stopped = stop.reason.load() != STOP_NONE;
  if (!best.x.empty()) {
    // Also after a stop, but briefly: the caller kills a child that lingers.
    if (polish_incumbent(p, nlp, best.x, stopped ? 1.0 : 0)) publish_incumbent(best.x);
    set_mip_solution(nlp, best.x, r);
    r.mipsols = std::max(1, bab.model().getSolutionCount());
    if (r.mipstatus == 3 || r.mipstatus == 5) r.mipstatus = 4;
    if (r.mipstatus == 6) r.bestbound = r.mipobj;
  } else if (r.mipstatus == 4 || r.mipstatus == 6) {
    r.mipstatus = 3;  // the engine's point failed the checks
  }
  if (stopped && r.mipstatus == 6) r.mipstatus = 4;
  // A search ended by its node or solution limit (status 4) stands; an
  // optimum is confirmed only where that is cheap.
  long budget = std::min<long>(kCheckedNodes, static_cast<long>(p->ctl.i(XPRS_MAXNODE)) - r.nodes);
  bool doubtful = !ended || r.mipstatus == 3 || r.mipstatus == 5 || r.mipstatus == 7 ||
                  (r.mipstatus == 6 && m.ncols <= kConfirmColumns);
  if (checkable && !stopped && doubtful && budget > 0) {
    check_search(p, v, nlp, stop, best.x, ended, budget);
    return;
  }
  if (!ended && !stopped) say(p, 3, "The search ended early on a failed node solve.");
}

}  // namespace opt
