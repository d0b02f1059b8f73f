// Linear problems through the C calls: optima, algorithms, statuses,
// solution vectors and their sign conventions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

// min -x - y  s.t. x + 2y <= 4, 3x + y <= 6 ; optimum x = 1.6, y = 1.2, obj -2.8
testlp::dense two_by_two() { return {{-1, -1}, {{1, 2}, {3, 1}}, "LL", {4, 6}, {}, {}, {}, ""}; }

struct sample_case {
  const char* name;
  double optimum;
};

class SampleLp : public ::testing::TestWithParam<sample_case> {};

TEST_P(SampleLp, KnownOptimum) {
  std::string path = testlp::sample(GetParam().name);
  if (path.empty()) GTEST_SKIP() << "sample not installed";
  session s;
  ASSERT_EQ(testlp::load_mps(s.p, path), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(dattr(s.p, 2001), GetParam().optimum, 1e-6 * (1 + std::fabs(GetParam().optimum)));
  EXPECT_GT(iattr(s.p, 1009), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLp,
                         ::testing::Values(sample_case{"afiro", -464.7531428571},
                                           sample_case{"brandy", 1518.509896488},
                                           sample_case{"e226", -18.75192906},
                                           sample_case{"finnis", 172791.0655956}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lp, EveryAlgorithmFindsTheSameOptimum) {
  for (const char* flags : {"", "d", "p", "b", "n", "dn"}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, two_by_two()), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0) << flags;
    EXPECT_EQ(iattr(s.p, 1010), 1) << flags;
    EXPECT_NEAR(dattr(s.p, 2001), -2.8, 1e-7) << flags;
    double x[2];
    ASSERT_EQ(XPRSgetlpsol(s.p, x, nullptr, nullptr, nullptr), 0);
    EXPECT_NEAR(x[0], 1.6, 1e-7);
    EXPECT_NEAR(x[1], 1.2, 1e-7);
  }
}

TEST(Lp, BarrierWithAndWithoutCrossover) {
  std::string path = testlp::sample("afiro");
  if (path.empty()) GTEST_SKIP();
  for (int crossover : {1, 0}) {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    XPRSsetintcontrol(s.p, 8044, crossover);
    ASSERT_EQ(XPRSlpoptimize(s.p, "b"), 0);
    EXPECT_EQ(iattr(s.p, 1010), 1);
    EXPECT_NEAR(dattr(s.p, 2001), -464.7531428571, 1e-5);
    EXPECT_GT(iattr(s.p, 5001), 0);
    int rows[27], cols[32];
    EXPECT_EQ(XPRSgetbasis(s.p, rows, cols) == 0, crossover == 1)
        << "a basis exists only after crossover";
    if (crossover == 1) {  // a loaded basis does not outlive a solve that ends without one
      ASSERT_EQ(XPRSloadbasis(s.p, rows, cols), 0);
      XPRSsetintcontrol(s.p, 8044, 0);
      ASSERT_EQ(XPRSlpoptimize(s.p, "b"), 0);
      EXPECT_NE(XPRSgetbasis(s.p, rows, cols), 0);
    }
  }
}

TEST(Lp, DefaultAlgorithmControlChoosesTheEngine) {
  session s;
  ASSERT_EQ(testlp::load(s.p, two_by_two()), 0);
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8023, 4), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_GT(iattr(s.p, 5001), 0);
}

// Slacks are rhs - activity; duals and reduced costs are the derivatives of
// the objective, in either sense.
TEST(Lp, SolutionVectorsAndSigns) {
  for (int sense : {1, -1}) {
    session s;
    testlp::dense d = two_by_two();
    if (sense < 0) d.obj = {1, 1};  // max x + y: the same point, objective 2.8
    ASSERT_EQ(testlp::load(s.p, d), 0);
    ASSERT_EQ(XPRSchgobjsense(s.p, sense), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_NEAR(dattr(s.p, 2001), 2.8 * -sense, 1e-9);
    double x[2], slack[2], dual[2], dj[2];
    ASSERT_EQ(XPRSgetlpsol(s.p, x, slack, dual, dj), 0);
    EXPECT_NEAR(slack[0], 0, 1e-9);
    EXPECT_NEAR(slack[1], 0, 1e-9);
    // d obj / d rhs: raising rhs0 by t moves the optimum by -0.4 t (min case).
    EXPECT_NEAR(dual[0], -0.4 * sense, 1e-9);
    EXPECT_NEAR(dual[1], -0.2 * sense, 1e-9);
    EXPECT_NEAR(dj[0], 0, 1e-9);
  }
}

struct status_case {
  const char* what;
  testlp::dense d;
  int lpstatus;
};

class LpStatus : public ::testing::TestWithParam<status_case> {};

TEST_P(LpStatus, Classified) {
  for (const char* flags : {"d", "p", "b"}) {
    for (int presolve : {1, 0}) {
      session s;
      ASSERT_EQ(testlp::load(s.p, GetParam().d), 0);
      XPRSsetintcontrol(s.p, 8011, presolve);
      ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
      EXPECT_EQ(iattr(s.p, 1010), GetParam().lpstatus) << flags << " presolve " << presolve;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LpStatus,
    ::testing::Values(
        status_case{"optimal", two_by_two(), 1},
        // x + y >= 5 with x, y <= 2
        status_case{"infeasible", {{1, 1}, {{1, 1}}, "G", {5}, {}, {0, 0}, {2, 2}, ""}, 2},
        // min -x s.t. x - y <= 1
        status_case{"unbounded", {{-1, 0}, {{1, -1}}, "L", {1}, {}, {}, {}, ""}, 5},
        // free rows and ranges: 1 <= x + y <= 3 (R), min x + y -> 1
        status_case{"ranged", {{1, 1}, {{1, 1}, {1, -1}}, "RN", {3, 0}, {2, 0}, {}, {}, ""}, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Lp, RangedRowsAndInfiniteBounds) {
  session s;
  // max x s.t. 1 <= x - y <= 3, y in [-inf, 2] -> x = 5
  testlp::dense d{{1, 0}, {{1, -1}}, "R", {3}, {2}, {0, -inf}, {inf, 2}, ""};
  ASSERT_EQ(testlp::load(s.p, d), 0);
  XPRSchgobjsense(s.p, -1);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(dattr(s.p, 2001), 5, 1e-9);
}

}  // namespace
