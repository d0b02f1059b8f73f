// The integer quadratic search's answers when the engine misleads it: a
// heuristic point with a continuous column at the interior point's bound
// push, verdicts the engine gets wrong or leaves open, an engine that dies
// before or after finding the optimum, and stop requests the engine hears
// late.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "optimizer/contain.h"
#include "optimizer/minlp_tuning.h"
#include "support/layout_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

struct algorithm {
  opt::minlp_settings saved = opt::minlp_tuning();
  explicit algorithm(const char* name) { opt::minlp_tuning().algorithm = name; }
  ~algorithm() { opt::minlp_tuning() = saved; }
};

// min x + 1/2 x^2 - y + 1/2 y^2 with the integer y fixed at 1 by its row:
// x = 0, -0.5 (once reported as -0.48995 at x = 0.01, "complete").
testqp::problem bound_push() {
  return {{{1, -1}, {{0, 1}}, "E", {1}, {}, {0, 0}, {20, 1}, "CI"}, {{0, 0, 1}, {1, 1, 1}}, {}};
}

// Three columns (two integers) and twelve rows whose root strong branching
// branched on a column already fixed and failed an assertion: optimum -0.644.
testqp::problem strong_branching_abort() {
  testqp::problem q;
  testlp::dense& d = q.d;
  d.obj = {-5.943, -6.285, 4.435, 1};
  d.rows = {{-4.69, 4.29, -4.88, 0},  {3.25, -4.76, 0, 0}, {1.59, 0.74, 0, 0},
            {4.21, -2.78, -3.16, 0},  {0.2, 0, 0, 0},      {0.04, -1.77, 0, 0},
            {-0.77, -3.34, -4.88, 0}, {0, 0, 0.16, 0},     {4.63, 1.61, 0, 0},
            {0, -0.19, 0, 0},         {0, 1.26, 0, 0},     {1.91, 1.11, 0, 0}};
  d.rowtype = "EGGRLGLGLGLG";
  d.rhs = {-0.59,     -6.9323058, -1.6795234, -5.2427659, 0.98273412, -5.7209786,
           -3.544278, -2.3292846, 1.7157854,  -3.3714311, 5.95895,    -2.4727369};
  d.range.assign(12, 0);
  d.range[3] = 6.3660711 - 5.2427659;
  d.lb = {0, 0, -1, 0.83};
  d.ub = {10, 1, 1, 0.83};
  d.coltype = "CIIC";
  q.qobj = {{0, 0, 1.029}, {0, 1, -0.95},  {0, 2, 0.351},
            {1, 1, 1.182}, {1, 2, -0.601}, {2, 2, 0.772}};
  return q;
}

TEST(MiqpSearch, RightAnswersWhereTheEngineMisled) {
  // The outer approximation still ends at the bound push: the polish step
  // moves x to 0.
  for (const char* name : {"B-BB", "B-OA"}) {
    SCOPED_TRACE(name);
    algorithm a(name);
    session s;
    ASSERT_EQ(testqp::load(s.p, bound_push()), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6);
    EXPECT_NEAR(dattr(s.p, 2003), -0.5, 1e-9);
    double x[2];
    ASSERT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
    EXPECT_NEAR(x[0], 0, 1e-9);
    EXPECT_EQ(x[1], 1);
  }
  session s;
  ASSERT_EQ(testqp::load(s.p, strong_branching_abort()), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), -0.644, 1e-6);
  double x[4];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
  EXPECT_EQ(x[1], std::round(x[1]));
  EXPECT_EQ(x[2], std::round(x[2]));
}

// Problems where the engine gave no answer or a wrong one (its node solves
// fail on redundant equations, and it took an unbounded relaxation for an
// infeasible problem): the statuses now rest on the relaxation's
// certificates and a search whose every node is checked.
struct verdict_case {
  const char* what;
  testqp::problem q;
  int mipstatus;
  double objective;  // when optimal
};

void PrintTo(const verdict_case& c, std::ostream* os) { *os << c.what; }

class MiqpVerdict : public ::testing::TestWithParam<verdict_case> {};

TEST_P(MiqpVerdict, Backed) {
  const verdict_case& c = GetParam();
  session s;
  ASSERT_EQ(testqp::load(s.p, c.q), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  ASSERT_EQ(iattr(s.p, 1011), c.mipstatus);
  if (c.mipstatus == 6) {
    EXPECT_NEAR(dattr(s.p, 2003), c.objective, 1e-6);
  }
}

const double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, MiqpVerdict,
    ::testing::Values(
        // min x^2 + 7x, x integer in [-2, 5], fixed at 0 by two equations
        verdict_case{
            "RedundantEquations",
            {{{7}, {{8}, {2}, {-1}}, "EEG", {0, 0, -1}, {}, {-2}, {5}, "I"}, {{0, 0, 2}}, {}},
            6,
            0},
        // min x^2 + y^2 - 3y with x + y = 1 twice and 2x = 2: x = 1, y = 0
        verdict_case{
            "RedundantEquationsWithAContinuousColumn",
            {{{0, -3}, {{1, 1}, {1, 1}, {2, 0}}, "EEE", {1, 1, 2}, {}, {-5, -5}, {5, 5}, "IC"},
             {{0, 0, 2}, {1, 1, 2}},
             {}},
            6,
            1},
        // x integer in [-2, -1]: -288x = 288 forces -1, -288x <= 264 forbids it
        verdict_case{
            "InfeasibleRows",
            {{{320}, {{-288}, {640}, {-288}}, "EEL", {288, -640, 264}, {}, {-2}, {-1}, "I"},
             {{0, 0, 2}},
             {}},
            5,
            0},
        // min x^2 - y, y - x >= 0, y unbounded above
        verdict_case{"UnboundedWithAnIntegerPoint",
                     {{{0, -1}, {{-1, 1}}, "G", {0}, {}, {0, 0}, {3, inf}, "IC"}, {{0, 0, 2}}, {}},
                     7,
                     0},
        // the same relaxation with 2x = 1: no integer point
        verdict_case{"UnboundedWithoutAnIntegerPoint",
                     {{{0, -1}, {{-1, 1}, {2, 0}}, "GE", {0, 1}, {}, {0, 0}, {3, inf}, "IC"},
                      {{0, 0, 2}},
                      {}},
                     5,
                     0}),
    [](const auto& info) { return std::string(info.param.what); });

struct incumbent_fault {
  explicit incumbent_fault(void (*f)()) { opt::incumbent_fault_hook = f; }
  ~incumbent_fault() { opt::incumbent_fault_hook = nullptr; }
};

void do_abort() { std::abort(); }

// The engine dies just after its first integer solution: the point outlives
// it, as an incomplete search.
TEST(MiqpSearch, SolutionSurvivesTheEnginesDeath) {
  incumbent_fault f(do_abort);
  session s;
  ASSERT_EQ(testqp::load(s.p, strong_branching_abort()), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 4);
  EXPECT_GE(dattr(s.p, 2003), -0.644 - 1e-6);
  double x[4], slack[12];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  EXPECT_NEAR(dattr(s.p, 2003),
              -5.943 * x[0] - 6.285 * x[1] + 4.435 * x[2] + x[3] +
                  (1.029 * x[0] * x[0] + 1.182 * x[1] * x[1] + 0.772 * x[2] * x[2]) / 2 -
                  0.95 * x[0] * x[1] + 0.351 * x[0] * x[2] - 0.601 * x[1] * x[2],
              1e-9);
  EXPECT_NEAR(x[1], std::round(x[1]), 1e-6);
  EXPECT_NEAR(x[2], std::round(x[2]), 1e-6);
  EXPECT_NEAR(slack[0], 0, 1e-6);
}

// The engine's process dies before any point (the first child only: the
// marker file tells the second): a checked search in a fresh process still
// proves the optimum.
std::string g_marker;

void abort_first_child() {
  if (std::FILE* f = std::fopen(g_marker.c_str(), "r")) {
    std::fclose(f);
    return;
  }
  if (std::FILE* f = std::fopen(g_marker.c_str(), "w")) std::fclose(f);
  std::abort();
}

TEST(MiqpSearch, CheckedSearchOutlivesAnEngineDeadBeforeAnyPoint) {
  g_marker = testing::TempDir() + "miqp-first-child-" + std::to_string(::getpid());
  std::remove(g_marker.c_str());
  opt::child_fault_hook = abort_first_child;
  session s;
  ASSERT_EQ(testqp::load(s.p, strong_branching_abort()), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  opt::child_fault_hook = nullptr;
  std::remove(g_marker.c_str());
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), -0.644, 1e-6);
}

// Searches far from their end stopped by the time limit and by an
// interrupt after 1 s: by themselves, before the kill that follows 3 s after
// the request, never reported complete, with the solution they had. On the
// larger one the engine heard of no stop inside its root node solves and
// was killed, dropping what it had; root strong branching still hears of
// one only at its end (under a second here).
TEST(MiqpSearch, StopsByItselfWithItsSolution) {
  struct instance {
    int n;
    unsigned seed;
  };
  for (instance in : {instance{6, 11}, instance{15, 5}}) {
    testlayout::layout l = testlayout::make_layout(in.n, in.seed);
    for (bool interrupt : {false, true}) {
      SCOPED_TRACE("n " + std::to_string(in.n) + (interrupt ? " interrupt" : " time limit"));
      session s;
      ASSERT_EQ(testqp::load(s.p, testlayout::layout_problem(l)), 0);
      if (!interrupt) {
        ASSERT_EQ(XPRSsetintcontrol(s.p, 8020, 1), 0);
      }
      // Stopped by itself: never the kill's warning. (The time taken would
      // say the same on a quiet machine only.)
      std::string warnings;
      XPRSaddcbmessage(
          s.p,
          [](XPRSprob, void* data, const char* msg, int len, int type) {
            if (type == 3 && msg) static_cast<std::string*>(data)->append(msg, len).append("\n");
          },
          &warnings, 0);
      std::thread stopper([&] {
        if (!interrupt) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        XPRSinterrupt(s.p, 1);
      });
      auto t0 = std::chrono::steady_clock::now();
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      stopper.join();
      int st = iattr(s.p, 1011);
      EXPECT_TRUE(st == 3 || st == 4) << st;
      EXPECT_EQ(warnings.find("did not stop when asked"), std::string::npos) << warnings;
      EXPECT_LT(took, 30.0);
      if (in.n == 6) {
        EXPECT_EQ(st, 4);
      }
      if (st == 4) {
        std::vector<double> v(l.columns());
        ASSERT_EQ(XPRSgetmipsol(s.p, v.data(), nullptr), 0);
        double found = dattr(s.p, 2003) + l.constant();
        EXPECT_NEAR(l.cost(v.data(), v.data() + l.n), found, 1e-7 * (1 + found));
      }
    }
  }
}

}  // namespace
