#include "optimizer/search/mip_engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CbcEventHandler.hpp"
#include "CbcModel.hpp"
#include "CbcSOS.hpp"
#include "CbcSimpleInteger.hpp"
#include "CbcSolver.hpp"
#include "OsiClpSolverInterface.hpp"
#include "optimizer/basis.h"
#include "optimizer/coin_model.h"
#include "optimizer/contain.h"
#include "optimizer/engine_log.h"
#include "optimizer/engine_settings.h"
#include "optimizer/int_range.h"
#include "optimizer/lp_certify.h"
#include "optimizer/lp_engine.h"
#include "optimizer/num_text.h"
#include "optimizer/mip_incumbent.h"
#include "optimizer/xprs_names.h"

namespace opt {

extern bool arch_consistent;

namespace {

std::string num(double v, int digits = 10) { return num_text(v, digits); }

// Stops the search on interrupt or elapsed time, and prints a progress line
// every few seconds while nodes are being processed.
class cbc_watch : public CbcEventHandler {
 public:
  cbc_watch(XPRSprob p, stop_state* s, engine_log* log, bool progress)
      : p_(p), s_(s), log_(log), progress_(progress), start_(now_seconds()), last_(start_) {}
  CbcAction event(CbcEvent e) override {
    const CbcModel* m = getModel();
    if (m && !m->parentModel() && p_->harvest.keep != 0) {
      if (e == beforeSolution2) return harvest(*m);
    } else if (m && !m->parentModel()) {
      keep_incumbent(*m);
      if (p_->collect) collect(*m);
    }
    if (s_->must_stop()) return stop;
    if (!m || m->parentModel()) return noAction;
    log_->restore();
    // Cbc's own absolute gap stop does not act under its standard driver.
    double absgap = p_->ctl.d(XPRS_MIPABSSTOP);
    if (absgap > 0 && m->bestSolution() &&
        std::fabs(m->getObjValue() - m->getBestPossibleObjValue()) <= absgap) {
      s_->reason.store(STOP_GAP);
      return stop;
    }
    if (progress_ && (e == node || e == treeStatus)) report();
    return noAction;
  }
  CbcEventHandler* clone() const override { return new cbc_watch(*this); }

  // The best solution seen on the search's own model. The standard driver
  // searches a copy of ours and does not always hand its solutions back
  // (a time stop lost every one found by its heuristics): this copy survives.
  struct kept {
    std::vector<double> x;
    double obj = 0;
  };
  std::shared_ptr<kept> best = std::make_shared<kept>();
  // Every incumbent the search had, in order, for a solution pool.
  std::shared_ptr<std::vector<double>> found = std::make_shared<std::vector<double>>();

 private:
  void collect(const CbcModel& m) {
    const double* x = m.bestSolution();
    const std::size_t n = static_cast<std::size_t>(p_->m.ncols);
    if (!x || m.getNumCols() != p_->m.ncols) return;
    if (found->size() >= n && std::equal(found->end() - n, found->end(), x)) return;
    found->insert(found->end(), x, x + n);
  }

  // At beforeSolution2 the candidate stands in the model's best solution.
  // Points that break the searched problem's rows (the exclusions, say) are
  // left to Cbc, which refuses them: only solutions of it count as met.
  CbcAction harvest(const CbcModel& m) {
    const double* x = m.bestSolution();
    if (!x || m.getNumCols() != p_->m.ncols || !incumbent_valid(p_, x)) return noAction;
    collect(m);
    const int keep = p_->harvest.keep;
    if (keep > 0) {
      std::vector<double>& v = met_->values;
      if (v.empty()) v = p_->harvest.kept;
      double obj = 0;
      for (int j = 0; j < p_->m.ncols; ++j) obj += p_->m.obj[j] * x[j];
      v.insert(std::upper_bound(v.begin(), v.end(), obj * p_->m.sense), obj * p_->m.sense);
      if (static_cast<int>(v.size()) >= keep) {
        double c = v[static_cast<std::size_t>(keep - 1)];
        const_cast<CbcModel&>(m).setCutoff(c);
      }
    }
    return killSolution;
  }
  struct met {
    std::vector<double> values;  // objectives known, minimised sense, ascending
  };
  std::shared_ptr<met> met_ = std::make_shared<met>();

  void keep_incumbent(const CbcModel& m) {
    const double* x = m.bestSolution();
    // The array can exist without a solution (a search with sets that found
    // none): its objective then is Cbc's "none", 1e50.
    if (!x || m.getNumCols() != p_->m.ncols || m.getMinimizationObjValue() >= 1e50) return;
    double obj = m.getObjValue() * m.getObjSense();  // minimised internally
    if (!best->x.empty() && obj >= best->obj) return;
    if (!best->x.empty() && std::equal(best->x.begin(), best->x.end(), x)) return;
    best->x.assign(x, x + p_->m.ncols);
    best->obj = obj;
  }

  void report() {
    double t = now_seconds();
    if (t - last_ < 5.0 || !getModel()) return;
    last_ = t;
    const CbcModel& m = *getModel();
    double bound = m.getBestPossibleObjValue();
    std::string line = "Progress: " + std::to_string(m.getNodeCount()) + " nodes, best integer ";
    if (m.bestSolution()) {
      double best = m.getObjValue();
      double gap = std::fabs(best - bound) / std::fmax(std::fabs(best), 1e-10);
      line += num(best) + ", best bound " + num(bound) + ", gap " + num(100 * gap, 4) + "%";
    } else {
      line += "none, best bound " + num(bound);
    }
    line += ", " + num(t - start_, 3) + " s";
    say(p_, 1, line);
  }

  XPRSprob p_;
  stop_state* s_;
  engine_log* log_;
  bool progress_;
  double start_, last_;
};

// Solutions Cbc keeps besides its incumbent when a pool collects them.
constexpr int kSavedSolutions = 50;

// CbcMain1's stage callback takes no user data.
thread_local engine_log* stage_log = nullptr;
thread_local const control_set* stage_controls = nullptr;
int at_stage(CbcModel* m, int where) {
  if (stage_log) stage_log->restore();
  if (where == 3 && m && stage_controls)
    tune_search(*stage_controls, *m);  // just before the search
  return 0;
}

struct cbc_args {
  std::vector<std::string> words{"xprs"};
  void add(std::string key, std::string value) {
    words.push_back("-" + key);
    words.push_back(std::move(value));
  }
};

// Above level 1 Cbc's sub-searches print to standard output on handlers of
// their own, past the callback: level 1 is the most detail we ask for.
int cbc_log_level(XPRSprob p) {
  return p->ctl.i(XPRS_OUTPUTLOG) == 0 || p->ctl.i(XPRS_MIPLOG) == 0 ? 0 : 1;
}

// Each incumbent moves the cutoff past itself by the offsets MIPADDCUTOFF
// and MIPRELCUTOFF (of the relaxation's objective), which prunes every
// solution less than that better. Offsets set by the caller act as given;
// the default ones only as far as the stop tolerances accept a loss: with
// MIPRELSTOP 0 the default 1e-4 of the objective had pruned optima better
// by less than that.
double cutoff_increment(XPRSprob p, double root) {
  const control_set& c = p->ctl;
  double inc = std::fmax(0.0, -c.d(XPRS_MIPADDCUTOFF)) + c.d(XPRS_MIPRELCUTOFF) * std::fabs(root);
  bool defaults = c.d(XPRS_MIPADDCUTOFF) == find_param(XPRS_MIPADDCUTOFF)->def &&
                  c.d(XPRS_MIPRELCUTOFF) == find_param(XPRS_MIPRELCUTOFF)->def;
  if (!defaults) return inc;
  double accepted = std::fmax(c.d(XPRS_MIPABSSTOP), c.d(XPRS_MIPRELSTOP) * std::fabs(root));
  return std::fmin(inc, accepted);
}

bool has_directions(const model& m) {
  return std::any_of(m.direction.begin(), m.direction.end(),
                     [](char d) { return d == 'U' || d == 'D'; });
}

// root: the relaxation's objective, the scale of the relative cutoff.
cbc_args arguments(XPRSprob p, double root, bool preprocess, bool cuts) {
  const control_set& c = p->ctl;
  cbc_args a;
  a.add("log", std::to_string(cbc_log_level(p)));
  a.add("slog", "0");
  a.add("maxNodes", std::to_string(c.i(XPRS_MAXNODE)));
  a.add("ratioGap", num(c.d(XPRS_MIPRELSTOP), 17));
  a.add("allowableGap", num(c.d(XPRS_MIPABSSTOP), 17));
  // Cbc rounds a node solution it finds integral, tests the rounded point
  // and, when that breaks a row, drops the node without branching: with a
  // loose tolerance a near-integral value (2.9999999 under 1e7 x <= 29999999)
  // made a feasible problem infeasible. Tolerances above this are applied to
  // the relaxation only (take_integral_relaxation).
  a.add("integerTolerance", num(std::fmin(integer_tolerance(p), 1e-9), 17));
  a.add("primalTolerance", num(c.d(XPRS_FEASTOL), 17));
  a.add("dualTolerance", num(c.d(XPRS_OPTIMALITYTOL), 17));
  // Cbc's standard driver takes the cutoff in the problem's own sense.
  if (double cutoff = c.d(XPRS_MIPABSCUTOFF); std::fabs(cutoff) < 1e40)
    a.add("cutoff", num(cutoff, 17));
  if (double inc = cutoff_increment(p, root); inc > 0) a.add("increment", num(inc, 17));
  if (int n = c.i(XPRS_MAXMIPSOL); n > 0) a.add("maxSolutions", std::to_string(n));
  // Cbc's preprocessing loses optima and calls feasible problems infeasible
  // (measured on random small MILPs; every case was right without it): it
  // runs only when the search without it failed. Its LP presolve follows
  // the presolve control.
  if (!preprocess) a.add("preprocess", "off");
  if (c.i(XPRS_PRESOLVE) == 0) a.add("presolve", "off");
  int threads = c.i(XPRS_MIPTHREADS) > 0 ? c.i(XPRS_MIPTHREADS)
                : c.i(XPRS_THREADS) > 0  ? c.i(XPRS_THREADS)
                                         : 1;
  bool repeatable = arch_consistent || c.i(XPRS_DETERMINISTIC) != 0;
  if (threads > 1) a.add("threads", std::to_string(repeatable ? 100 + threads : threads));
  switch (cuts ? c.i(XPRS_CUTSTRATEGY) : 0) {
    case 0:
      a.add("cuts", "off");
      break;
    case 1:
      a.add("cuts", "root");
      break;
    case 3:
      a.add("cuts", "forceOn");
      break;
    default:
      break;
  }
  switch (c.i(XPRS_HEUREMPHASIS)) {
    case 0:
      a.add("heuristicsOnOff", "off");
      break;
    case 2:
      a.add("proximity", "on");
      break;
    default:
      break;
  }
  add_search_words(c, cuts, a.words);
  // After the controls' words, so that no control turns these back on.
  // Gomory cuts and strong branching lose optima of problems with sets
  // (random problems with sets and indicator rows: "optimal" at 5 where
  // 20.55 was feasible, from a Gomory cut; optima lost to variables that
  // strong branching fixed at the root, 2 of 3,000): a search with sets
  // does without both. Probing off instead gave other wrong optima.
  // The n-best search keeps strong branching: its exclusions of general
  // integers are sets, and without it one round on a problem of 8 integers
  // ran for minutes (its answers are checked against every assignment).
  if (!p->m.settype.empty()) {
    a.add("gomoryCuts", "off");
    if (p->harvest.keep == 0) a.add("strong", "0");
  }
  // Strong branching picks the first child by its trial solves, and trusted
  // pseudo-costs replace the integer objects whose break-even point carries
  // a preferred direction: a search with directions does without both.
  if (has_directions(p->m)) {
    a.add("strong", "0");
    a.add("trust", "0");
  }
  a.words.push_back("-solve");
  a.words.push_back("-quit");
  return a;
}

// A preferred direction as the break-even point of the column's integer
// object: a value rounds towards the preferred side unless it lies within a
// millionth of the other, so the branch that leaves first goes that way.
void set_directions(CbcModel& cbc, const model& m) {
  if (!has_directions(m)) return;
  if (cbc.numberObjects() == 0) cbc.findIntegers(false);
  OsiObject** objects = cbc.objects();
  for (int k = 0; k < cbc.numberObjects(); ++k) {
    auto* o = dynamic_cast<CbcSimpleInteger*>(objects[k]);
    if (!o) continue;
    char d = m.direction[o->columnNumber()];
    if (d == 'U') o->setBreakEven(1e-6);
    if (d == 'D') o->setBreakEven(1 - 1e-6);
  }
}

// Priorities, preferred directions, special ordered sets and the MIP start.
void add_search_data(CbcModel& cbc, const OsiClpSolverInterface& solver, XPRSprob p) {
  const model& m = p->m;
  if (!m.priority.empty()) {  // lower values branch first; unset ones last
    std::vector<int> prio(m.ncols, 1000);
    for (int j = 0; j < m.ncols; ++j)
      if (m.priority[j] >= 0) prio[j] = m.priority[j];
    std::vector<int> int_prio;
    for (int j = 0; j < m.ncols; ++j)
      if (m.coltype[j] != 'C') int_prio.push_back(prio[j]);
    cbc.passInPriorities(int_prio.data(), false);
  }
  set_directions(cbc, m);
  std::vector<CbcObject*> sets;
  for (std::size_t s = 0; s < m.settype.size(); ++s) {
    int b = static_cast<int>(m.setstart[s]),
        n = static_cast<int>(m.setstart[s + 1] - m.setstart[s]);
    sets.push_back(new CbcSOS(&cbc, n, m.setind.data() + b, m.setref.data() + b,
                              static_cast<int>(s), m.settype[s] == '1' ? 1 : 2));
  }
  if (!sets.empty()) cbc.addObjects(static_cast<int>(sets.size()), sets.data());
  for (CbcObject* o : sets) delete o;

  if (!p->start.mipsol.empty()) {
    std::vector<std::string> names(m.ncols);
    std::vector<const char*> name_ptrs(m.ncols);
    for (int j = 0; j < m.ncols; ++j) {
      names[j] = solver.getColName(j);
      name_ptrs[j] = names[j].c_str();
    }
    cbc.setMIPStart(m.ncols, name_ptrs.data(), p->start.mipsol.data());
  }
}

// The incumbent reported: Cbc's, or else the one kept by the event handler,
// whichever first passes its check on the loaded problem (a near miss
// repaired by the LP over the continuous columns). own: Cbc's final one.
struct chosen {
  std::vector<double> x;
  double obj = 0;
  bool own = false;
  std::string why;
};

chosen choose_incumbent(XPRSprob p, CbcModel& cbc, const OsiClpSolverInterface& relaxed,
                        const cbc_watch::kept& kept) {
  const model& m = p->m;
  chosen c;
  struct candidate {
    const double* x;
    double obj;
    bool own;
  };
  std::vector<candidate> cands;
  if (const double* best = cbc.bestSolution()) cands.push_back({best, cbc.getObjValue(), true});
  if (!kept.x.empty()) cands.push_back({kept.x.data(), kept.obj * m.sense, false});
  std::string why;
  for (const candidate& k : cands) {
    double obj = objective_at(m, k.x);
    bool ok = incumbent_valid(p, k.x, &why);
    std::vector<double> fixed;
    if (!ok && repair_incumbent(p, relaxed, k.x, fixed, obj)) ok = true;
    if (!ok) {
      if (c.why.empty()) c.why = why;
      continue;
    }
    c.own = k.own && fixed.empty();
    c.x = fixed.empty() ? std::vector<double>(k.x, k.x + m.ncols) : fixed;
    if (fixed.empty()) polish_incumbent(p, relaxed, c.x);
    // The figure of the point reported, not Cbc's: with continuous columns
    // near 1e13 the two differed in the fourth decimal.
    c.obj = objective_at(m, c.x.data());
    break;  // Cbc's own first: the kept one stands in only when it fails or is missing
  }
  return c;
}

void take_results(XPRSprob p, CbcModel& cbc, int reason, const OsiClpSolverInterface& relaxed,
                  const cbc_watch::kept& kept) {
  results& r = p->res;
  const model& m = p->m;
  r.simplex_iters += cbc.getIterationCount();
  r.nodes = cbc.getNodeCount();
  r.mipsols = cbc.getSolutionCount();
  chosen inc = choose_incumbent(p, cbc, relaxed, kept);
  bool cbc_had = cbc.bestSolution() != nullptr || !kept.x.empty();
  bool best = !inc.x.empty();
  if (best) set_incumbent(p, inc.x.data(), inc.obj);
  double bound = cbc.getBestPossibleObjValue();
  if (std::fabs(bound) < 1e49) r.bestbound = bound;
  int status = cbc.status(), secondary = cbc.secondaryStatus();
  if (reason == STOP_GAP) secondary = 2;
  bool stopped = reason == STOP_INTERRUPT || reason == STOP_TIME ||
                 (secondary != 2 && (status == 1 || status == 2 || status == 5));
  if (stopped) {
    r.mipstatus = best ? 4 : 3;
  } else if (secondary == 1 || (!cbc_had && secondary != 7)) {
    r.mipstatus = 5;
  } else if (secondary == 7) {
    r.mipstatus = 7;
  } else if (secondary == 2) {
    // A gap stop: optimal when the gap is within the default tolerance.
    double scale = std::fmax(std::fabs(r.mipobj), std::fabs(r.bestbound));
    double tol = find_param(XPRS_MIPRELSTOP) ? find_param(XPRS_MIPRELSTOP)->def : 1e-4;
    r.mipstatus = best && std::fabs(r.mipobj - r.bestbound) <= tol * scale + 1e-9 ? 6 : 4;
  } else {
    r.mipstatus = 6;
  }
  if ((r.mipstatus == 6 || r.mipstatus == 4) && !best) {
    // Cbc's incumbent fails on the loaded problem and nothing repairs it.
    say(p, 1,
        "The search's integer solution fails its check (" + inc.why +
            "): the problem is unsolved.");
    r.lpstatus = 7;
    r.mipstatus = 1;
    return;
  }
  if (r.mipstatus == 6) {
    // Optimal only for Cbc's own incumbent, and no better than the relaxation.
    double tol = 1e-6 * (1 + std::fabs(r.lpobj));
    if (!inc.own) {
      say(p, 1,
          cbc.bestSolution()
              ? "The search's integer solution fails its check (" + inc.why +
                    "); another one is reported."
              : std::string("The search ended without its integer solution; the one kept "
                            "from the search is reported."));
      r.mipstatus = 4;
    } else if ((r.mipobj - r.lpobj) * m.sense < -tol) {
      say(p, 1,
          "The search's optimum is better than the relaxation's: the search is taken as "
          "incomplete.");
      r.mipstatus = 4;
    }
  }
  if (r.mipstatus == 6) r.bestbound = r.mipobj;
}

// The solver's resolve from a basis in our statuses. It starts from its own
// warm start (all slacks unless set), not from its engine's statuses.
void resolve_from(OsiClpSolverInterface& s, const std::vector<int>& rowstat,
                  const std::vector<int>& colstat) {
  put_clp_basis(*s.getModelPtr(), rowstat, colstat);
  std::unique_ptr<CoinWarmStartBasis> ws(s.getModelPtr()->getBasis());
  s.setWarmStart(ws.get());
  s.resolve();
}

// The relaxation as Cbc's solver; with zero_objective, for a search for any
// integer point.
void load_solver(XPRSprob p, OsiClpSolverInterface& solver, engine_log& lp_log, clp_stop& handler,
                 bool zero_objective) {
  const model& m = p->m;
  solver.passInMessageHandler(&lp_log);
  coin_arrays c = to_coin(m);
  if (zero_objective) c.obj.assign(m.ncols, 0.0);
  solver.loadProblem(c.matrix, c.collb.data(), c.colub.data(), c.obj.data(), c.rowlb.data(),
                     c.rowub.data());
  solver.setObjSense(m.sense);
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') solver.setInteger(j);
  solver.setDblParam(OsiPrimalTolerance, p->ctl.d(XPRS_FEASTOL));
  solver.setDblParam(OsiDualTolerance, p->ctl.d(XPRS_OPTIMALITYTOL));
  solver.getModelPtr()->passInEventHandler(&handler);
  set_simplex_controls(p->ctl, *solver.getModelPtr());  // as the LP engine
}

// The relaxation without its free rows: they restrict nothing, but Cbc's cut
// generators derived invalid cuts from them (a random MILP whose optimum
// was cut off at the root went right once its two free rows were gone).
// Only the rows change; the columns, and so every solution, stay the same.
OsiClpSolverInterface search_rows(const OsiClpSolverInterface& solver) {
  OsiClpSolverInterface s(solver);
  std::vector<int> free_rows;
  const double* lo = solver.getRowLower();
  const double* up = solver.getRowUpper();
  for (int i = 0; i < solver.getNumRows(); ++i)
    if (lo[i] <= -COIN_DBL_MAX && up[i] >= COIN_DBL_MAX) free_rows.push_back(i);
  if (!free_rows.empty()) {
    s.deleteRows(static_cast<int>(free_rows.size()), free_rows.data());
    s.resolve();  // the basis stays optimal: the free rows' slacks were basic
  }
  return s;
}

// Cbc's standard driver from the solved relaxation; results into p->res.
void search(XPRSprob p, const OsiClpSolverInterface& solver, stop_state& stop, engine_log& log,
            bool preprocess, bool cuts = true) {
  results& r = p->res;
  OsiClpSolverInterface rows = search_rows(solver);
  CbcModel cbc(rows);
  CbcSolverUsefulData data;
  data.noPrinting_ = false;
  data.useSignalHandler_ = false;
  cbc.passInMessageHandler(&log);  // before CbcMain0, which keeps it
  CbcMain0(cbc, data);
  cbc_watch watch(p, &stop, &log, p->ctl.i(XPRS_MIPLOG) != 0 && p->ctl.i(XPRS_OUTPUTLOG) == 1);
  cbc.passInEventHandler(&watch);
  cbc.setUseElapsedTime(true);

  add_search_data(cbc, solver, p);
  // For a pool: Cbc also keeps the best solutions it replaced.
  if (p->collect) cbc.setMaximumSavedSolutions(kSavedSolutions);

  cbc_args a = arguments(p, r.lpobj, preprocess, cuts);
  std::vector<const char*> argv;
  for (auto& w : a.words) argv.push_back(w.c_str());
  stage_log = &log;
  stage_controls = &p->ctl;
  CbcMain1(static_cast<int>(argv.size()), argv.data(), cbc, at_stage, data);
  stage_log = nullptr;
  stage_controls = nullptr;

  take_results(p, cbc, stop.reason.load(), solver, *watch.best);
  incumbent_basis(p, solver);
  if (p->collect) {
    r.found = std::move(*watch.found);
    for (int k = 0; k < cbc.numberSavedSolutions(); ++k)
      if (const double* x = cbc.savedSolution(k); x && cbc.getNumCols() == p->m.ncols)
        r.found.insert(r.found.end(), x, x + p->m.ncols);
  }
}

// An unbounded relaxation makes the MIP unbounded only when it has an
// integer point: a search with a zero objective looks for one, on a new
// solver (after its unbounded solves the old one led Cbc to call feasible
// problems infeasible).
int unbounded_relaxation(XPRSprob p, stop_state& stop, engine_log& log, engine_log& lp_log,
                         clp_stop& handler) {
  results& r = p->res;
  const results relaxed = r;
  OsiClpSolverInterface solver;
  load_solver(p, solver, lp_log, handler, true);
  solver.initialSolve();
  // The search for a point dies on Cbc's assertions too (in Clp's bound
  // checks after branching): with preprocessing, then without cuts, it
  // tries again. A point from any of them is checked; "none exists" counts
  // only without preprocessing.
  int found = 3;
  struct way {
    bool preprocess, cuts;
  };
  for (way w : {way{false, true}, way{true, true}, way{false, false}}) {
    r = results{};
    r.lpstatus = 1;
    child_outcome out =
        run_contained(p, stop, [&] { search(p, solver, stop, log, w.preprocess, w.cuts); });
    if (out.end == child_end::killed) break;
    if (out.end == child_end::died) continue;
    found = r.mipstatus == 5 && w.preprocess ? 3 : r.mipstatus;
    break;
  }
  r = relaxed;
  if (found == 4 || found == 6) {
    r.mipstatus = 7;
    say(p, 1,
        "The relaxation is unbounded and the problem has integer solutions: it is unbounded.");
  } else if (found == 5) {
    r.mipstatus = 5;
    say(p, 1, "The relaxation is unbounded, but no integer solution exists.");
  } else {
    r.mipstatus = 3;
    say(p, 1,
        "The relaxation is unbounded; no integer solution was found before the search ended.");
  }
  return 0;
}

// An integer solution with a relaxation unbounded past bounds that stand in
// for infinite ones: the problem is unbounded.
void judge_int_range(XPRSprob p) {
  results& r = p->res;
  if ((r.mipstatus != 4 && r.mipstatus != 6) || !has_int_range_bounds(p->m) ||
      !unbounded_past_int_range(p->m, p->ctl.d(XPRS_FEASTOL)))
    return;
  say(p, 1,
      "An integer solution exists and the relaxation is unbounded once the bounds at the ends of "
      "the int "
      "range are taken as infinite: the problem is unbounded.");
  r.mipstatus = 7;
}

// With MIPPRESOLVE, a search after Cbc's preprocessing finds a solution
// (checked as any other) that starts the search without it, whose verdict
// stands: preprocessing loses optima and calls feasible problems
// infeasible. The first search's counts are added to the second's.
class preprocessed_start {
 public:
  template <class F>
  preprocessed_start(XPRSprob p, const results& relaxed, F run) : p_(p) {
    if (p->ctl.i(XPRS_MIPPRESOLVE) <= 0) return;
    child_outcome out = run();
    results& r = p->res;
    if (out.end != child_end::killed) {
      nodes_ = r.nodes;
      iters_ = r.simplex_iters - relaxed.simplex_iters;
    }
    if (out.end == child_end::finished && r.have_mipsol) {
      saved_ = p->start.mipsol;
      p->start.mipsol = r.mipx;
      swapped_ = true;
    }
    r = relaxed;
  }
  ~preprocessed_start() {
    if (swapped_) p_->start.mipsol = saved_;
  }
  preprocessed_start(const preprocessed_start&) = delete;
  preprocessed_start& operator=(const preprocessed_start&) = delete;
  void count(results& r) const {
    r.nodes += nodes_;
    r.simplex_iters += iters_;
  }

 private:
  XPRSprob p_;
  std::vector<double> saved_;
  bool swapped_ = false;
  int nodes_ = 0, iters_ = 0;
};

}  // namespace

int solve_mip_cbc(XPRSprob p) {
  results& r = p->res;
  r = results{};
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  engine_log lp_log(p, 0), log(p, cbc_log_level(p));
  clp_stop clp_handler(&stop);

  auto owned = std::make_unique<OsiClpSolverInterface>();
  load_solver(p, *owned, lp_log, clp_handler, false);
  OsiClpSolverInterface* solver_ptr = owned.get();

  // The relaxation first: its verdict settles infeasible and unbounded
  // problems, and its objective is the root bound.
  OsiClpSolverInterface& first = *solver_ptr;
  if (p->start.basis) {  // a loaded basis starts the relaxation, and is used up
    resolve_from(first, p->start.rowstat, p->start.colstat);
    p->start.basis = false;
  } else {
    first.initialSolve();
  }
  r.simplex_iters = first.getIterationCount();
  if (stop.must_stop() || first.isIterationLimitReached()) {
    r.lpstatus = 4;
    r.mipstatus = 1;
    return 0;
  }
  if (!first.isProvenOptimal() || !relaxation_optimal(p, *first.getModelPtr())) {
    // The engine's verdict on the relaxation needs its certificate: the LP
    // engine classifies it with every check and fallback.
    int iters = r.simplex_iters;
    if (int rc = solve_relaxation(p)) return rc;
    r.simplex_iters += iters;
    switch (r.lpstatus) {
      case 1:
        break;
      case 2:
        r.mipstatus = 5;
        say(p, 1, "The relaxation is infeasible: no integer solution exists.");
        return 0;
      case 5:
        return unbounded_relaxation(p, stop, log, lp_log, clp_handler);
      default:
        r.mipstatus = 1;
        return 0;
    }
    // Start the search from the certified optimum, on a new solver: the
    // one that failed led Cbc astray (it called feasible problems
    // infeasible after such solves).
    owned = std::make_unique<OsiClpSolverInterface>();
    load_solver(p, *owned, lp_log, clp_handler, false);
    solver_ptr = owned.get();
    if (r.have_basis)
      resolve_from(*solver_ptr, r.rowstat, r.colstat);
    else
      solver_ptr->resolve();
    int simplex = r.simplex_iters + solver_ptr->getIterationCount(), barrier = r.barrier_iters;
    r = results{};  // the search's results follow; only the counts carry over
    r.simplex_iters = simplex;
    r.barrier_iters = barrier;
  }
  OsiClpSolverInterface& solver = *solver_ptr;
  r.lpstatus = 1;
  r.lpobj = solver.getObjValue();
  r.bestbound = r.lpobj;
  r.mipstatus = 2;
  if (take_integral_relaxation(p, solver)) {
    judge_int_range(p);
    return 0;
  }

  // Cbc aborts on assertions on some small problems (in its LP "crunch"
  // without preprocessing): the search runs in a child process. When that
  // dies, a search with preprocessing tries again; its verdicts then count
  // as incomplete, since preprocessing can lose optima.
  const results relaxed = r;
  auto contained = [&](bool preprocess) {
    return run_contained(p, stop, [&] { search(p, solver, stop, log, preprocess); });
  };
  preprocessed_start seed(p, relaxed, [&] { return contained(true); });
  child_outcome out = contained(false);
  if (out.end == child_end::died) {
    say(p, 3,
        "The search ended by an engine fault; it runs again with preprocessing, and cannot "
        "complete.");
    r = relaxed;
    out = contained(true);
    if (out.end == child_end::finished) {
      if (r.mipstatus == 6) r.mipstatus = 4;
      if (r.mipstatus == 5) r.mipstatus = 3;
    }
  }
  // An enumeration's search that met solutions refused them all: its
  // verdict proves nothing, and the enumeration goes on anyway; one that
  // ran without cuts needs no second search without them.
  bool harvested = p->harvest.keep != 0 && !r.found.empty();
  bool had_cuts = p->harvest.keep == 0 || p->ctl.i(8138) != 0;
  if (out.end == child_end::finished && r.mipstatus == 5 && !harvested && had_cuts) {
    // Cbc's cuts have cut off every integer point of problems that have
    // some (measured on random small MILPs): a search without them
    // confirms the verdict, or finds what the first one lost.
    results first_run = r;
    r = relaxed;
    child_outcome again =
        run_contained(p, stop, [&] { search(p, solver, stop, log, false, false); });
    if (again.end == child_end::finished && (r.mipstatus == 4 || r.mipstatus == 6)) {
      say(p, 1, "The search with cuts found no integer solution; without cuts it finds some.");
    } else if (again.end == child_end::finished && r.mipstatus == 5) {
      r.simplex_iters += first_run.simplex_iters;
      r.nodes += first_run.nodes;
    } else {
      r = first_run;
      r.mipstatus = 3;  // the verdict stands unconfirmed
    }
  }
  seed.count(r);
  if (out.end == child_end::finished) judge_int_range(p);
  if (out.end == child_end::killed) {
    r = relaxed;
    say(p, 3, "The search did not stop when asked and was ended.");
    r.mipstatus = 3;
  } else if (out.end == child_end::died) {
    r = relaxed;
    say(p, 4, "The search ended by an engine fault: the problem is unsolved.");
    r.lpstatus = 7;
    r.mipstatus = 1;
  }
  return 0;
}

}  // namespace opt
