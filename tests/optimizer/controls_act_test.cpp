// Every control the table says the engines act on, shown acting: either the
// setting read back from the engine it reaches, or a solve whose counts
// differ from the one at the defaults while its answer stays the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CbcCompareDepth.hpp"
#include "CbcCompareEstimate.hpp"
#include "CbcCompareObjective.hpp"
#include "CbcHeuristic.hpp"
#include "CbcModel.hpp"
#include "ClpDualRowSteepest.hpp"
#include "ClpFactorization.hpp"
#include "ClpPresolve.hpp"
#include "ClpPrimalColumnSteepest.hpp"
#include "ClpSimplex.hpp"
#include "OsiClpSolverInterface.hpp"
#include "optimizer/contain.h"
#include "optimizer/controls.h"
#include "optimizer/engine_log.h"
#include "optimizer/engine_settings.h"
#include "optimizer/problem.h"
#include "optimizer/xprs_names.h"
#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

// The Cbc words for one setting (cuts allowed).
std::vector<std::string> words_for(int control, int value) {
  // Expecting 0 here makes a refused value fail at this step, so a missing word later can only
  // come from the translation. The caller gets the words that follow from this one setting on top
  // of the defaults.
  opt::control_set c;
  EXPECT_EQ(c.set_int(control, value), 0);
  std::vector<std::string> w;
  opt::add_search_words(c, true, w);
  return w;
}

// Looks for "-key" directly followed by the value, so key "cutDepth" with value "4" matches the
// neighbours "-cutDepth" and "4". One matching pair anywhere is enough, even if the same key also
// appears with another value.
bool has_words(const std::vector<std::string>& w, const std::string& key,
               const std::string& value) {
  // Writing the bound as k + 1 < size keeps an empty list out of the loop. With size() - 1 the
  // unsigned count would wrap around.
  for (std::size_t k = 0; k + 1 < w.size(); ++k)
    if (w[k] == "-" + key && w[k + 1] == value) return true;
  return false;
}

// A simplex model with one setting made.
struct simplex_with {
  // The control set and the model live together, so a check can read the engine's own getters
  // after the constructor has applied the setting.
  opt::control_set c;
  ClpSimplex s;
  // The value arrives as a double because the case table holds both kinds, and the kind bit then
  // picks the setter. The cast loses nothing for the whole numbers used here, up to 2147483647.
  // The control number must be in the table, since the entry is dereferenced.
  simplex_with(int control, double value) {
    const opt::param_def* p = opt::find_param(control);
    EXPECT_EQ(p->kind & opt::K_INT ? c.set_int(control, static_cast<int>(value))
                                   : c.set_dbl(control, value),
              0);
    opt::set_simplex_controls(c, s);
  }
};

// A search model with one setting made just before its branch and bound.
struct search_with {
  // Members are destroyed in reverse order, so the model goes before the solver it was built from.
  opt::control_set c;
  OsiClpSolverInterface solver;
  std::unique_ptr<CbcModel> m;
  search_with(int control, int value) {
    EXPECT_EQ(c.set_int(control, value), 0);
    m = std::make_unique<CbcModel>(solver);
    // addHeuristic stores a clone, so the local object is deleted here and the model frees its
    // own. The heuristic starts with when = 3, which lets the heuristics_at_root case see
    // tune_search change it to 1. It has to be added before tune_search runs, as heuristic(0) is
    // what the checks read.
    CbcHeuristic* h = new CbcRounding(*m);
    h->setWhen(3);
    m->addHeuristic(h);
    delete h;
    opt::tune_search(c, *m);
  }
};

// Status 0 doubles as the sign that the sample file is not there: solve_sample then returns these
// defaults untouched, and callers skip on it.
struct solve_counts {
  int status = 0;
  double obj = 0;
  int simplex = 0, nodes = 0;
};

// Opens a new session per call, so the settings of one solve cannot reach the next. The problem is
// loaded first, then the settings are made in list order, then the solve runs and the results are
// read before the session ends.
solve_counts solve_sample(const char* name, const char* flags,
                          std::vector<std::pair<int, double>> set) {
  solve_counts out;
  std::string path = testlp::sample(name);
  if (path.empty()) return out;
  session s;
  EXPECT_EQ(testlp::load_mps(s.p, path), 0);
  for (auto [k, v] : set) {
    const opt::param_def* p = opt::find_param(k);
    EXPECT_EQ(p->kind & opt::K_INT ? XPRSsetintcontrol(s.p, k, static_cast<int>(v))
                                   : XPRSsetdblcontrol(s.p, k, v),
              0)
        << k;
  }
  // A 'g' anywhere in the flags means a search, which decides the optimize call as well as the
  // status and objective attributes. "g" reads the MIP pair, while "d" and "p" read the LP pair.
  bool mip = std::string(flags).find('g') != std::string::npos;
  EXPECT_EQ(mip ? XPRSmipoptimize(s.p, flags) : XPRSlpoptimize(s.p, flags), 0);
  out.status = iattr(s.p, mip ? XPRS_MIPSTATUS : XPRS_LPSTATUS);
  out.obj = dattr(s.p, mip ? XPRS_MIPOBJVAL : XPRS_LPOBJVAL);
  out.simplex = iattr(s.p, XPRS_SIMPLEXITER);
  out.nodes = iattr(s.p, XPRS_NODES);
  return out;
}

// Names the count that has to move: simplex iterations or search nodes. Only the chosen one is
// compared, as a setting may well leave the other alone.
enum measure { SIMPLEX, NODES };

// A solve at the defaults and one with the setting: the measure differs, the
// status and objective do not.
struct differs {
  // Settings in base are made in both solves, so the control under test stays the only difference
  // between them. Left out, base is empty and the first solve runs at the defaults.
  const char* sample;
  const char* flags;
  measure what;
  std::vector<std::pair<int, double>> base = {};
};

// Runs the sample twice, without and with the setting. GTEST_SKIP returns from this function only,
// which suffices because the lambda made by solve() does nothing after the call.
void expect_differs(int control, double value, const differs& d) {
  solve_counts a = solve_sample(d.sample, d.flags, d.base);
  if (a.status == 0) GTEST_SKIP() << d.sample << " is not installed";
  auto with = d.base;
  with.push_back({control, value});
  solve_counts b = solve_sample(d.sample, d.flags, with);
  EXPECT_EQ(a.status, b.status);
  // The tolerance grows with the objective: for e226, at about -18.75, it is 1e-6 * 19.75, or
  // roughly 2e-5. Exact equality would be too strict, since the two solves may take different
  // pivots to the same optimum.
  EXPECT_NEAR(a.obj, b.obj, 1e-6 * (1 + std::fabs(a.obj)));
  switch (d.what) {
    case SIMPLEX:
      EXPECT_NE(a.simplex, b.simplex);
      break;
    case NODES:
      EXPECT_NE(a.nodes, b.nodes);
      break;
  }
}

// One row of the table. The text in what becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores. The check receives control and value from the same
// row.
struct act_case {
  const char* what;
  int control;
  double value;
  std::function<void(int, double)> check;
};

// The lambda outlives this call, so it captures by value. Copying the two pointers is enough
// because the table passes string literals, which last for the whole program.
auto words(const char* key, const char* value) {
  return [=](int k, double v) {
    EXPECT_TRUE(has_words(words_for(k, static_cast<int>(v)), key, value));
  };
}
// Copies the whole description, base list included, into the stored lambda.
auto solve(differs d) {
  return [=](int k, double v) { expect_differs(k, v, d); };
}
// Wraps a check on a ClpSimplex. A new model is built for each run, and the reference handed to f
// is valid only during that call.
template <class F>
auto simplex(F f) {
  return [=](int k, double v) {
    simplex_with m(k, v);
    f(m.s);
  };
}
// The same wrapping for a CbcModel, for settings that can be read from the tuned model without
// running a search.
template <class F>
auto search(F f) {
  return [=](int k, double v) {
    search_with m(k, static_cast<int>(v));
    f(*m.m);
  };
}

// Two kinds of evidence are used. Where an engine has a getter or takes a command word, the row
// checks that value; otherwise the row solves a sample and compares counts. A control may appear
// in several rows, as XPRS_SCALING does.
const act_case act_cases[] = {
    {"scaling_off", XPRS_SCALING, 0, simplex([](ClpSimplex& s) { EXPECT_EQ(s.scalingFlag(), 0); })},
    {"scaling_geometric", XPRS_SCALING, 3,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.scalingFlag(), 2); })},
    {"scaling_solves", XPRS_SCALING, 0, solve({"e226", "d", SIMPLEX})},
    {"crash", XPRS_CRASH, 3, solve({"e226", "d", SIMPLEX})},
    {"primal_pricing", XPRS_PRICINGALG, 2, simplex([](ClpSimplex& s) {
       // The pivot object is reached through its base class, so the cast proves the rule's type
       // and mode() then tells variants of that type apart. The assertion on null must come before
       // the dereference.
       auto* p = dynamic_cast<ClpPrimalColumnSteepest*>(s.primalColumnPivot());
       ASSERT_NE(p, nullptr);
       EXPECT_EQ(p->mode(), 1);
     })},
    {"primal_pricing_solves", XPRS_PRICINGALG, 1, solve({"e226", "p", SIMPLEX})},
    {"dual_pricing", XPRS_DUALGRADIENT, 0, simplex([](ClpSimplex& s) {
       auto* p = dynamic_cast<ClpDualRowSteepest*>(s.dualRowPivot());
       ASSERT_NE(p, nullptr);
       EXPECT_EQ(p->mode(), 0);
     })},
    {"refactorization", XPRS_INVERTFREQ, 7,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.factorizationFrequency(), 7); })},
    {"refactorization_capped", XPRS_INVERTFREQ, 2147483647,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.factorizationFrequency(), 1000); })},
    {"perturbation", XPRS_AUTOPERTURB, 0,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.perturbation(), 102); })},
    {"eta_tolerance", XPRS_ETATOL, 1e-11,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.factorization()->zeroTolerance(), 1e-11); })},
    {"markowitz", XPRS_MARKOWITZTOL, 0.5,
     simplex([](ClpSimplex& s) { EXPECT_EQ(s.factorization()->pivotTolerance(), 0.5); })},
    {"presolve_reductions", XPRS_PRESOLVEOPS, 511 - 8,
     [](int k, double v) {
       // 511 - 8 = 503 has the nine lowest bits set except the one worth 8. Dual reductions must
       // then be off while singleton reductions stay on, which shows that a single bit steers a
       // single reduction.
       opt::control_set c;
       ASSERT_EQ(c.set_int(k, static_cast<int>(v)), 0);
       ClpPresolve pre;
       opt::set_presolve_controls(c, pre);
       EXPECT_FALSE(pre.doDual());
       EXPECT_TRUE(pre.doSingleton());
     }},
    {"presolve_reductions_solve", XPRS_PRESOLVEOPS, 0, solve({"e226", "d", SIMPLEX})},
    {"presolve_passes", XPRS_PRESOLVEPASSES, 5, solve({"brandy", "d", SIMPLEX})},
    {"sifting", XPRS_SIFTING, 1, solve({"e226", "p", SIMPLEX})},
    {"crossover_limit", XPRS_CROSSOVERITLIM, 3,
     [](int k, double v) {
       // Crossover only runs after the barrier, hence flag "b". Hitting the limit is no error: the
       // optimize call still returns 0, and the early stop shows in the LP status and in an
       // iteration count of at most 3.
       session s;
       ASSERT_EQ(testlp::load_mps(s.p, testlp::sample("e226")), 0);
       ASSERT_EQ(XPRSsetintcontrol(s.p, k, static_cast<int>(v)), 0);
       ASSERT_EQ(XPRSlpoptimize(s.p, "b"), 0);
       EXPECT_EQ(iattr(s.p, XPRS_LPSTATUS), 4);  // unfinished
       EXPECT_LE(iattr(s.p, XPRS_SIMPLEXITER), 3);
     }},
    {"simplex_log_off", XPRS_LPLOG, 0,
     [](int k, double v) {
       // Indexed by off: lines[0] holds the count at the default log setting and lines[1] the
       // count with the simplex log switched off.
       std::size_t lines[2];
       for (int off : {0, 1}) {
         session s;
         std::string log;
         XPRSaddcbmessage(
             s.p,
             [](XPRSprob, void* d, const char* m, int n, int) {
               // The length comes from n, so the text need not end in a null character. One
               // newline is added per message, which lets the count of newlines below stand for
               // the count of messages.
               if (m) static_cast<std::string*>(d)->append(m, static_cast<std::size_t>(n)) += '\n';
             },
             &log, 0);
         ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_OUTPUTLOG, 1), 0);
         ASSERT_EQ(testlp::load_mps(s.p, testlp::sample("e226")), 0);
         if (off) {
           ASSERT_EQ(XPRSsetintcontrol(s.p, k, static_cast<int>(v)), 0);
         }
         ASSERT_EQ(XPRSlpoptimize(s.p, "d"), 0);
         // Both runs must reach the optimum, otherwise a shorter log could simply mean a solve
         // that ended early.
         EXPECT_EQ(iattr(s.p, XPRS_LPSTATUS), 1);
         lines[off] = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
       }
       EXPECT_LT(lines[1], lines[0]);
     }},
    {"cover_cuts_off", XPRS_COVERCUTS, 0, words("knapsackCuts", "off")},
    {"cover_cuts_in_the_tree", XPRS_TREECOVERCUTS, 1, words("knapsackCuts", "forceOn")},
    {"gomory_cuts_off", XPRS_GOMCUTS, 0, words("gomoryCuts", "off")},
    {"gomory_cuts_root_only", XPRS_TREEGOMCUTS, 0, words("gomoryCuts", "root")},
    {"cut_families", XPRS_CUTSELECT, 0, solve({"p0033", "g", NODES})},
    {"cut_families_in_the_tree", XPRS_TREECUTS, 0, words("cliqueCuts", "root")},
    {"cut_depth", XPRS_CUTFREQ, 4, words("cutDepth", "4")},
    {"probing", XPRS_PREPROBING, 0, words("probingCuts", "off")},
    {"heuristics_at_root", XPRS_HEURFREQ, 0,
     search([](CbcModel& m) { EXPECT_EQ(m.heuristic(0)->when(), 1); })},
    {"heuristic_nodes", XPRS_HEURNODES, 17,
     search([](CbcModel& m) { EXPECT_EQ(m.heuristic(0)->numberNodes(), 17); })},
    {"local_search_off", XPRS_HEURSEARCH, 0, words("Rins", "off")},
    {"diving", XPRS_HDIVE_STRATEGY, 3, words("DivingGuided", "on")},
    {"best_bound_first", XPRS_NODESELECTION, 2, search([](CbcModel& m) {
       EXPECT_NE(dynamic_cast<CbcCompareObjective*>(m.nodeComparison()), nullptr);
     })},
    {"depth_first", XPRS_NODESELECTION, 5, search([](CbcModel& m) {
       EXPECT_NE(dynamic_cast<CbcCompareDepth*>(m.nodeComparison()), nullptr);
     })},
    {"depth_first_solves", XPRS_NODESELECTION, 5, solve({"p0201", "g", NODES})},
    {"backtrack_estimate", XPRS_BACKTRACK, 2, search([](CbcModel& m) {
       // Node selection stays at its default here, so the comparison object can only have come
       // from the backtrack setting.
       EXPECT_NE(dynamic_cast<CbcCompareEstimate*>(m.nodeComparison()), nullptr);
     })},
    {"up_first", XPRS_BRANCHCHOICE, 1, words("nodeStrategy", "upfewest")},
    {"strong_branching", XPRS_SBBEST, 0, solve({"lseu", "g", NODES})},
    {"strong_branching_iterations", XPRS_SBITERLIMIT, 3, words("hotStartMaxIts", "3")},
    {"cbc_preprocessing", XPRS_MIPPRESOLVE, 1, solve({"p0033", "g", SIMPLEX})},
};

class Acts : public ::testing::TestWithParam<act_case> {};

TEST_P(Acts, OnTheEngine) { GetParam().check(GetParam().control, GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Controls, Acts, ::testing::ValuesIn(act_cases),
                         [](const auto& info) { return std::string(info.param.what); });

// Shown by tests of their own: limits, tolerances, logs, algorithms, threads,
// the clock below and the tuner's tests.
const std::set<int> shown_elsewhere = {
    XPRS_FEASTOL,      XPRS_OPTIMALITYTOL, XPRS_MIPTOL,        XPRS_MIPADDCUTOFF,
    XPRS_MIPABSCUTOFF, XPRS_MIPRELCUTOFF,  XPRS_MIPABSSTOP,    XPRS_MIPRELSTOP,
    XPRS_BARGAPSTOP,   XPRS_BARDUALSTOP,   XPRS_BARPRIMALSTOP, XPRS_LPITERLIMIT,
    XPRS_PRESOLVE,     XPRS_MAXNODE,       XPRS_MAXTIME,       XPRS_MAXMIPSOL,
    XPRS_DEFAULTALG,   XPRS_MIPLOG,        XPRS_OUTPUTLOG,     XPRS_CROSSOVER,
    XPRS_BARITERLIMIT, XPRS_MIPTHREADS,    XPRS_CUTSTRATEGY,   XPRS_CONVEXITYCHK,
    XPRS_THREADS,      XPRS_HEUREMPHASIS,  XPRS_CPUTIME,       XPRS_DETERMINISTIC,
    XPRS_SIFTPASSES,   XPRS_TUNERMETHODFILE, XPRS_TUNEROUTPUTPATH, XPRS_TUNERSESSIONNAME,
    XPRS_TUNERMAXTIME};

// Guards both directions. A control newly marked as acting fails until it gets a row above or an
// entry in shown_elsewhere, and a number listed as shown fails once the table drops it or stops
// marking it as acting.
TEST(Controls, EveryActingControlIsShown) {
  std::set<int> shown = shown_elsewhere;
  for (const act_case& c : act_cases) shown.insert(c.control);
  for (const opt::param_def& p : opt::param_table())
    if (p.acted) {
      EXPECT_TRUE(shown.count(p.number)) << p.name << " acts but is not shown acting";
    }
  for (int n : shown) EXPECT_TRUE(opt::find_param(n) && opt::find_param(n)->acted) << n;
}

// Processor time stands still while the process sleeps, and counts what an
// engine process used.
TEST(Controls, ProcessorTimeCountsWhatTheProcessUses) {
  // The two stop_state objects show that the clock is chosen at construction: cpu is built while
  // the control is 1 and must go on counting processor time after the control returns to 0.
  session s;
  ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_CPUTIME, 1), 0);
  opt::stop_state cpu(s.p, 100);
  ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_CPUTIME, 0), 0);
  opt::stop_state wall(s.p, 100);
  ::usleep(200000);
  // During the 0.2 s sleep the processor clock may move by less than 0.1 s, while the wall clock
  // must have reached 0.19 s. Both bounds leave some slack for the timer.
  EXPECT_LT(cpu.used(), 0.1);
  EXPECT_GE(wall.used(), 0.19);
  double before = cpu.used();
  // The loop waits for std::clock to reach 0.3 s, which relies on the work having a process of its
  // own whose count starts near zero. The volatile variable keeps the loop from being optimized
  // away. Asking for more than 0.2 s leaves a margin.
  opt::run_contained(s.p, cpu, [] {
    volatile double x = 0;
    while (std::clock() < CLOCKS_PER_SEC * 3 / 10) x = x + 1;  // 0.3 s of its own
  });
  EXPECT_GT(cpu.used() - before, 0.2);
}

// With more than one thread the search repeats itself exactly.
TEST(Controls, DeterministicThreadsRepeat) {
  std::vector<std::pair<int, double>> set = {{XPRS_MIPTHREADS, 3}, {XPRS_DETERMINISTIC, 1}};
  // The same settings run twice in separate sessions. Equal node and iteration counts are a much
  // sharper test than equal objectives, which two different searches would also give.
  solve_counts a = solve_sample("p0201", "g", set);
  if (a.status == 0) GTEST_SKIP();
  solve_counts b = solve_sample("p0201", "g", set);
  EXPECT_EQ(a.status, 6);
  EXPECT_EQ(a.nodes, b.nodes);
  EXPECT_EQ(a.simplex, b.simplex);
}

// Sifting's passes show on a problem with many more columns than rows.
TEST(Controls, SiftingPassesChangeTheSprint) {
  // Index 0 runs with four passes and index 1 with one. The knapsack has 4000 columns and 20 rows,
  // and presolve is off so that the sifting works on the full shape.
  double obj[2];
  int iters[2];
  for (int k : {0, 1}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, testlp::knapsack(4000, 20, 3)), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_PRESOLVE, 0), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_SIFTING, 1), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, XPRS_SIFTPASSES, k ? 1 : 4), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, "p"), 0);
    ASSERT_EQ(iattr(s.p, XPRS_LPSTATUS), 1);
    obj[k] = dattr(s.p, XPRS_LPOBJVAL);
    iters[k] = iattr(s.p, XPRS_SIMPLEXITER);
  }
  EXPECT_NEAR(obj[0], obj[1], 1e-6 * (1 + std::fabs(obj[0])));
  // Equal objectives with different iteration counts show that the pass limit alters the path and
  // not the answer.
  EXPECT_NE(iters[0], iters[1]);
}

}  // namespace
