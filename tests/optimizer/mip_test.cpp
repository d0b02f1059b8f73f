// Mixed-integer problems through the C calls: known optima, statuses and the
// controls that end a search.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

struct sample_case {
  const char* name;
  double optimum;
};

class SampleMip : public ::testing::TestWithParam<sample_case> {};

TEST_P(SampleMip, KnownOptimum) {
  std::string path = testlp::sample(GetParam().name);
  if (path.empty()) GTEST_SKIP() << "sample not installed";
  session s;
  ASSERT_EQ(testlp::load_mps(s.p, path), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), GetParam().optimum, 1e-6 * (1 + std::fabs(GetParam().optimum)));
  EXPECT_NEAR(dattr(s.p, 2004), GetParam().optimum, 1e-4 * (1 + std::fabs(GetParam().optimum)));
  std::vector<double> x(iattr(s.p, 1018));
  ASSERT_EQ(XPRSgetmipsol(s.p, x.data(), nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleMip,
                         ::testing::Values(sample_case{"p0033", 3089}, sample_case{"p0548", 8691},
                                           sample_case{"lseu", 1120}),
                         [](const auto& info) { return std::string(info.param.name); });

// max 5x + 4y + 3z s.t. 2x + 3y + z <= 5, 4x + y + 2z <= 11, 3x + 4y + 2z <= 8,
// x, y, z integer >= 0: optimum 13 at (2, 0, 1).
testlp::dense knapsack3() {
  return {{5, 4, 3}, {{2, 3, 1}, {4, 1, 2}, {3, 4, 2}}, "LLL", {5, 11, 8}, {}, {}, {}, "III"};
}

TEST(Mip, MaximiseWithSlacks) {
  session s;
  ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
  ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), 13, 1e-9);
  EXPECT_NEAR(dattr(s.p, 2004), 13, 1e-6);
  double x[3], slack[3];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  EXPECT_NEAR(x[0], 2, 1e-9);
  EXPECT_NEAR(x[2], 1, 1e-9);
  EXPECT_NEAR(slack[0], 0, 1e-9);
  EXPECT_NEAR(slack[1], 1, 1e-9);
  EXPECT_GE(iattr(s.p, 1017), 1);
}

struct status_case {
  const char* what;
  testlp::dense d;
  int mipstatus;
};

class MipStatus : public ::testing::TestWithParam<status_case> {};

TEST_P(MipStatus, Classified) {
  session s;
  ASSERT_EQ(testlp::load(s.p, GetParam().d), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), GetParam().mipstatus);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, MipStatus,
    ::testing::Values(status_case{"optimal", knapsack3(), 6},
                      // 2x = 1 has a relaxed solution but no integer one
                      status_case{"integer_infeasible", {{1}, {{2}}, "E", {1}, {}, {}, {}, "I"}, 5},
                      status_case{"relaxation_infeasible",
                                  {{1, 1}, {{1, 1}}, "G", {5}, {}, {0, 0}, {2, 2}, "II"},
                                  5},
                      status_case{"unbounded", {{-1, 0}, {{1, -1}}, "L", {1}, {}, {}, {}, "IC"}, 7},
                      // without integer columns the search is the LP
                      status_case{"continuous", {{1}, {{1}}, "G", {2.5}, {}, {}, {}, "C"}, 6}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Mip, ProblemWithoutRowsAndOneInteger) {
  session s;
  // one free row, as a loader passes for a problem without constraints
  testlp::dense d{{-1}, {{0}}, "N", {0}, {}, {0}, {3.5}, "I"};
  ASSERT_EQ(testlp::load(s.p, d), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), -3, 1e-9);
}

TEST(Mip, LpOptimizeSolvesTheRelaxation) {
  session s;
  // min -x - y s.t. 2x + 2y <= 3: the relaxation reaches -1.5, integers -1
  ASSERT_EQ(testlp::load(s.p, {{-1, -1}, {{2, 2}}, "L", {3}, {}, {}, {}, "II"}), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(dattr(s.p, 2001), -1.5, 1e-9);
}

// Every combination of presolve, heuristics and cuts finds the optimum, and
// never calls a feasible problem infeasible. The near-integral problems
// have a relaxed value within the integer tolerance of an integer whose
// rounding breaks a row (1e7 x <= 29999999 gives x = 2.9999999).
struct known_optimum {
  const char* what;
  testlp::dense d;
  int sense;
  // The optimum, or the range the tolerances allow: 2.9999999 is integral
  // within miptol, and Cbc's preprocessing takes x = 3 as feasible (1e7 x
  // exceeds 29999999 by 1, within its scaled row tolerance).
  double low, high;
};

std::vector<known_optimum> small_mips() {
  return {
      {"near_integer", {{1}, {{1e7}}, "L", {29999999}, {}, {0}, {10}, "I"}, -1, 2, 2.9999999},
      // the same at a node: y = 0.5 in the relaxation
      {"near_integer_below_the_root",
       {{1, 1}, {{1e7, 0}, {0, 2}}, "LL", {29999999, 1}, {}, {0, 0}, {10, 1}, "II"},
       -1,
       2,
       3},
      {"knapsack", knapsack3(), -1, 13, 13},
      // max x + 2z s.t. x + z <= 3.5, 2z <= 5, x <= 2: z = 2, x = 1.5
      {"mixed",
       {{1, 2}, {{1, 1}, {0, 2}}, "LL", {3.5, 5}, {}, {0, 0}, {2, 10}, "CI"},
       -1,
       5.5,
       5.5},
      // min x + y s.t. 2x + 2y >= 3: 2
      {"covering", {{1, 1}, {{2, 2}}, "G", {3}, {}, {}, {}, "II"}, 1, 2, 2},
  };
}

TEST(Mip, SettingsCombinationsAgreeOnTheOptimum) {
  std::vector<std::vector<std::pair<int, int>>> settings;
  for (int bits = 0; bits < 8; ++bits) {  // presolve, heuristics, cuts off
    std::vector<std::pair<int, int>> c;
    if (bits & 1) c.push_back({8011, 0});
    if (bits & 2) c.push_back({8427, 0});
    if (bits & 4) c.push_back({8138, 0});
    settings.push_back(c);
  }
  settings.push_back({{8138, 1}, {8011, 0}});
  settings.push_back({{8138, 3}, {8011, 0}});
  settings.push_back({{8427, 2}, {8011, 0}});
  for (const auto& m : small_mips())
    for (const auto& c : settings) {
      std::string label = m.what;
      for (auto [k, v] : c) label += " " + std::to_string(k) + "=" + std::to_string(v);
      SCOPED_TRACE(label);
      session s;
      ASSERT_EQ(testlp::load(s.p, m.d), 0);
      ASSERT_EQ(XPRSchgobjsense(s.p, m.sense), 0);
      for (auto [k, v] : c) ASSERT_EQ(XPRSsetintcontrol(s.p, k, v), 0);
      ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
      ASSERT_EQ(iattr(s.p, 1011), 6);
      EXPECT_GE(dattr(s.p, 2003), m.low - 1e-9);
      EXPECT_LE(dattr(s.p, 2003), m.high + 1e-9);
    }
}

}  // namespace
