// Bases through the C calls: the status convention, warm starts from a
// loaded basis and from a basis file, the basis of a MIP solution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

TEST(Basis, StatusesDescribeActivitiesAndBounds) {
  // min x + y s.t. x + 2y >= 4 (G), 3x + y <= 6 (L), x - y <= 10 (L, slack)
  // and z in [1, 2] with cost -1: z at its upper bound.
  session s;
  ASSERT_EQ(testlp::load(s.p, {{1, 1, -1},
                               {{1, 2, 0}, {3, 1, 0}, {1, -1, 0}},
                               "GLL",
                               {4, 6, 10},
                               {},
                               {0, 0, 1},
                               {10, 10, 2},
                               ""}),
            0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  ASSERT_EQ(iattr(s.p, 1010), 1);
  int rows[3], cols[3];
  ASSERT_EQ(XPRSgetbasis(s.p, rows, cols), 0);
  EXPECT_EQ(rows[0], 0) << "G row active at its lower bound";
  EXPECT_EQ(rows[2], 1) << "slack row basic";
  EXPECT_EQ(cols[2], 2) << "column at its upper bound";
  EXPECT_EQ(cols[1], 1);
  int basic = 0;
  for (int v : rows) basic += v == 1;
  for (int v : cols) basic += v == 1;
  EXPECT_EQ(basic, 3) << "one basic variable per row";
}

class BasisRoundTrip : public ::testing::Test {
 protected:
  std::string path = testlp::sample("e226");
  void SetUp() override {
    if (path.empty()) GTEST_SKIP() << "sample not installed";
  }
};

TEST_F(BasisRoundTrip, LoadedBasisRestartsWithoutIterations) {
  std::vector<int> rows, cols;
  double optimum;
  {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    ASSERT_GT(iattr(s.p, 1009), 10);
    optimum = dattr(s.p, 2001);
    rows.resize(iattr(s.p, 1001));
    cols.resize(iattr(s.p, 1018));
    ASSERT_EQ(XPRSgetbasis(s.p, rows.data(), cols.data()), 0);
  }
  for (const char* flags : {"d", "p"}) {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSloadbasis(s.p, rows.data(), cols.data()), 0);
    std::vector<int> back_rows(rows.size()), back_cols(cols.size());
    ASSERT_EQ(XPRSgetbasis(s.p, back_rows.data(), back_cols.data()), 0)
        << "the loaded basis is the current one";
    EXPECT_EQ(back_rows, rows);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
    EXPECT_EQ(iattr(s.p, 1009), 0) << flags;
    EXPECT_NEAR(dattr(s.p, 2001), optimum, 1e-7);
  }
}

// A point given with XPRSloadlpsol starts the simplex methods: from the
// optimum it takes fewer iterations than a cold primal simplex, and any other
// point (all zero, outside the bounds) still leads to the optimum.
TEST_F(BasisRoundTrip, GivenPointStartsTheSimplex) {
  std::vector<double> x;
  double optimum;
  int cold;
  {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, "p"), 0);
    cold = iattr(s.p, 1009);
    optimum = dattr(s.p, 2001);
    x.resize(iattr(s.p, 1018));
    ASSERT_EQ(XPRSgetlpsol(s.p, x.data(), nullptr, nullptr, nullptr), 0);
  }
  for (bool at_optimum : {true, false}) {
    for (const char* flags : {"p", "d"}) {
      SCOPED_TRACE(std::string(at_optimum ? "optimum " : "zero ") + flags);
      session s;
      ASSERT_EQ(testlp::load_mps(s.p, path), 0);
      std::vector<double> start = at_optimum ? x : std::vector<double>(x.size(), -1e6);
      int status = -1;
      ASSERT_EQ(XPRSloadlpsol(s.p, start.data(), nullptr, nullptr, nullptr, &status), 0);
      ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
      ASSERT_EQ(iattr(s.p, 1010), 1);
      EXPECT_NEAR(dattr(s.p, 2001), optimum, 1e-7);
      if (at_optimum) {
        EXPECT_LT(iattr(s.p, 1009), cold);
      }
    }
  }
}

// A MIP's relaxation starts from a loaded basis too: with its optimal basis
// (here the relaxation's optimum is integral, so no search follows) the
// search takes no iteration.
TEST(Basis, LoadedBasisStartsTheRelaxationOfAMip) {
  // min x + 2y s.t. x + y >= 3, x - y <= 1, x and y integer in [0, 10]
  testlp::dense d{{1, 2}, {{1, 1}, {1, -1}}, "GL", {3, 1}, {}, {0, 0}, {10, 10}, "II"};
  std::vector<int> rows(2), cols(2);
  {
    session s;
    ASSERT_EQ(testlp::load(s.p, d), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    ASSERT_EQ(iattr(s.p, 1011), 6);
    ASSERT_GT(iattr(s.p, 1009), 0);
    ASSERT_EQ(XPRSgetbasis(s.p, rows.data(), cols.data()), 0);
  }
  session s;
  ASSERT_EQ(testlp::load(s.p, d), 0);
  ASSERT_EQ(XPRSloadbasis(s.p, rows.data(), cols.data()), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), 4, 1e-9);
  EXPECT_EQ(iattr(s.p, 1009), 0);
}

TEST_F(BasisRoundTrip, BasisFileRestartsWithoutIterations) {
  char name[] = "/tmp/xprs_basisXXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  double optimum;
  {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    EXPECT_NE(XPRSwritebasis(s.p, name, ""), 0) << "no basis before a solve";
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    optimum = dattr(s.p, 2001);
    ASSERT_EQ(XPRSwritebasis(s.p, name, ""), 0) << testlp::last_error(s.p);
  }
  {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSreadbasis(s.p, name, ""), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_LE(iattr(s.p, 1009), 1);
    EXPECT_NEAR(dattr(s.p, 2001), optimum, 1e-7);
  }
  std::remove(name);
}

TEST(Basis, Refusals) {
  session s;
  int rows[2] = {1, 1}, cols[2] = {0, 0};
  EXPECT_NE(XPRSloadbasis(s.p, rows, cols), 0) << "nothing loaded";
  ASSERT_EQ(testlp::load(s.p, {{-1, -1}, {{1, 2}, {3, 1}}, "LL", {4, 6}, {}, {}, {}, ""}), 0);
  EXPECT_NE(XPRSgetbasis(s.p, rows, cols), 0) << "no basis yet";
  int bad[2] = {1, 7};
  EXPECT_NE(XPRSloadbasis(s.p, bad, cols), 0);
  EXPECT_NE(testlp::last_error(s.p).find("status 7"), std::string::npos);
  EXPECT_NE(XPRSreadbasis(s.p, "/nonexistent/basis.bas", ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("/nonexistent/basis.bas"), std::string::npos);
}

// An all-slack basis loaded after an infeasible verdict is what XPRSgetbasis
// returns.
TEST(Basis, AllSlackBasisAfterInfeasibility) {
  session s;
  ASSERT_EQ(testlp::load(s.p, {{1, 1}, {{1, 1}}, "G", {5}, {}, {0, 0}, {2, 2}, ""}), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  ASSERT_EQ(iattr(s.p, 1010), 2);
  int rows[1] = {1}, cols[2] = {0, 0};
  ASSERT_EQ(XPRSloadbasis(s.p, rows, cols), 0);
  int r[1] = {-1}, c[2] = {-1, -1};
  ASSERT_EQ(XPRSgetbasis(s.p, r, c), 0);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(c[1], 0);
}

// After a search with an incumbent the basis is that of the LP with the
// integer columns fixed at the incumbent; a fixed column off its bounds is
// super-basic. The MIP's own results stay as they were.
TEST(Basis, MipIncumbentGivesTheFixedLpBasis) {
  const struct {
    const char* what;
    double cap;  // 2z <= cap
    std::vector<int> rows, cols;
    double x, z;
  } cases[] = {
      // relaxation z = 2.5, x = 1; incumbent z = 2, x = 1.5: x basic, the first
      // row tight, the second slack
      {"searched", 5, {2, 1}, {1, 3}, 1.5, 2},
      // relaxation already integral: its own basis, both rows tight
      {"integral_relaxation", 4, {2, 2}, {1, 1}, 1.5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session s;
    // max x + 2z s.t. x + z <= 3.5, 2z <= cap, x in [0, 2], z integer in [0, 10]
    ASSERT_EQ(testlp::load(
                  s.p, {{1, 2}, {{1, 1}, {0, 2}}, "LL", {3.5, c.cap}, {}, {0, 0}, {2, 10}, "CI"}),
              0);
    ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    int rows[2] = {-1, -1}, cols[2] = {-1, -1};
    ASSERT_EQ(XPRSgetbasis(s.p, rows, cols), 0) << testlp::last_error(s.p);
    EXPECT_EQ(std::vector<int>(rows, rows + 2), c.rows);
    EXPECT_EQ(std::vector<int>(cols, cols + 2), c.cols);
    EXPECT_EQ(iattr(s.p, 1011), 6);
    EXPECT_NEAR(dattr(s.p, 2003), c.x + 2 * c.z, 1e-9);
    double x[2];
    ASSERT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
    EXPECT_NEAR(x[0], c.x, 1e-9);
    EXPECT_NEAR(x[1], c.z, 1e-9);
  }
}

TEST(Basis, MipBasisOnlyWithAnIncumbent) {
  {
    // stopped after 5 nodes with an incumbent: a basis, one basic per row
    session s;
    ASSERT_EQ(testlp::load(s.p, testlp::knapsack(60, 10, 7)), 0);
    XPRSsetintcontrol(s.p, 8018, 5);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    ASSERT_EQ(iattr(s.p, 1011), 4);
    std::vector<int> rows(10), cols(60);
    ASSERT_EQ(XPRSgetbasis(s.p, rows.data(), cols.data()), 0);
    int basic = 0;
    for (int v : rows) basic += v == 1;
    for (int v : cols) basic += v == 1;
    EXPECT_EQ(basic, 10);
  }
  {
    // stopped without one
    session s;
    ASSERT_EQ(testlp::load(s.p, testlp::market_split(40, 4, 7)), 0);
    XPRSsetintcontrol(s.p, 8018, 5);
    XPRSsetintcontrol(s.p, 8427, 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    ASSERT_EQ(iattr(s.p, 1011), 3);
    std::vector<int> rows(4), cols(40);
    EXPECT_NE(XPRSgetbasis(s.p, rows.data(), cols.data()), 0);
  }
}

}  // namespace
