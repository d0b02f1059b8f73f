// Convexity of quadratic forms: the factorization on its own, then the
// verdicts a solve gives (not convex, cones) through the C calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "optimizer/convexity.h"
#include "support/quad_problems.h"

namespace {

using opt::sym_term;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

struct form_case {
  const char* what;
  int n;
  std::vector<sym_term> terms;  // either triangle; repeated entries add up
  bool psd;
};

void PrintTo(const form_case& c, std::ostream* os) { *os << c.what; }

class Semidefinite : public ::testing::TestWithParam<form_case> {};

TEST_P(Semidefinite, Decided) {
  const form_case& c = GetParam();
  EXPECT_EQ(opt::positive_semidefinite(opt::make_sym(c.n, c.terms)), c.psd);
}

INSTANTIATE_TEST_SUITE_P(
    Small, Semidefinite,
    ::testing::Values(
        form_case{"Empty", 3, {}, true},
        form_case{"PositiveDiagonal", 2, {{0, 0, 1}, {1, 1, 1e-8}}, true},
        form_case{"TinyNegativeDiagonal", 2, {{0, 0, 1e6}, {1, 1, -1e-6}}, false},
        form_case{"SquareOfDifference", 2, {{0, 0, 1}, {1, 0, -1}, {1, 1, 1}}, true},
        form_case{"BilinearAlone", 2, {{0, 1, 1}}, false},
        form_case{"ZeroDiagonalWithCoupling", 3, {{0, 0, 1}, {1, 2, 0.5}}, false},
        form_case{"SplitTermsAddUp", 2, {{0, 0, 1}, {0, 1, 0.5}, {1, 0, 0.5}, {1, 1, 1}}, true},
        form_case{"JustIndefinite", 2, {{0, 0, 1}, {0, 1, 1.0001}, {1, 1, 1}}, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A long path Laplacian (singular, semidefinite) goes through the sparse
// elimination; a dense Gram matrix through the dense remainder; a small
// negative shift of a rank-deficient one must be caught in either.
TEST(Semidefinite, LargeSparseAndDenseForms) {
  int n = 20000;
  std::vector<sym_term> path;
  for (int i = 0; i + 1 < n; ++i) {
    path.push_back({i, i, 1});
    path.push_back({i + 1, i + 1, 1});
    path.push_back({i + 1, i, -1});
  }
  EXPECT_TRUE(opt::positive_semidefinite(opt::make_sym(n, path)));
  path.push_back({n / 2, n / 2, -1e-3});
  EXPECT_FALSE(opt::positive_semidefinite(opt::make_sym(n, path)));

  int k = 300, r = 200;  // B'B with B r x k: rank r < k
  std::mt19937 g(7);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::vector<double>> b(r, std::vector<double>(k));
  for (auto& row : b)
    for (double& v : row) v = u(g);
  std::vector<sym_term> gram;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j <= i; ++j) {
      double s = 0;
      for (int a = 0; a < r; ++a) s += b[a][i] * b[a][j];
      gram.push_back({i, j, s});
    }
  EXPECT_TRUE(opt::positive_semidefinite(opt::make_sym(k, gram)));
  for (int i = 0; i < k; ++i) gram.push_back({i, i, -1e-3});
  EXPECT_FALSE(opt::positive_semidefinite(opt::make_sym(k, gram)));
}

// A problem that fails the check is never solved: LP status 8 for a
// continuous one; for a mixed-integer one a MIP status below 3 so that the
// report reads the LP status.
struct verdict_case {
  const char* what;
  testqp::problem p;
  int sense;
  bool convex;
};

void PrintTo(const verdict_case& c, std::ostream* os) { *os << c.what; }

class Verdict : public ::testing::TestWithParam<verdict_case> {};

TEST_P(Verdict, NonConvexIsNeverSolved) {
  const verdict_case& c = GetParam();
  bool mip = !c.p.d.coltype.empty();
  session s;
  ASSERT_EQ(testqp::load(s.p, c.p), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSchgobjsense(s.p, c.sense), 0);
  ASSERT_EQ(mip ? XPRSmipoptimize(s.p, "") : XPRSlpoptimize(s.p, ""), 0);
  if (c.convex) {
    EXPECT_NE(iattr(s.p, 1010), 8);
    if (mip) {
      EXPECT_EQ(iattr(s.p, 1011), 6);
    }
  } else {
    EXPECT_EQ(iattr(s.p, 1010), 8);
    if (mip) {
      EXPECT_LT(iattr(s.p, 1011), 3);
    }
    double x[2];
    EXPECT_NE(XPRSgetlpsol(s.p, x, nullptr, nullptr, nullptr), 0)
        << "no values for a problem not solved";
  }
}

// Dense Hessians large enough for the factorization on the engines' BLAS:
// one positive definite (it succeeds), one singular semidefinite and one
// with a small negative eigenvalue (it fails, and the pivoted elimination
// decides).
TEST(Verdict, DenseHessiansWithAndWithoutTheFactorization) {
  const int k = 250;
  struct dense_case {
    const char* what;
    int rank;
    double shift;
    bool convex;
  };
  for (dense_case c : {dense_case{"definite", 300, 0.5, true}, dense_case{"singular", 100, 0, true},
                       dense_case{"indefinite", 100, -1e-3, false}}) {
    SCOPED_TRACE(c.what);
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<std::vector<double>> b(c.rank, std::vector<double>(k));
    for (auto& row : b)
      for (double& v : row) v = u(g);
    testqp::problem q{{std::vector<double>(k, -1), {std::vector<double>(k, 1)}, "L", {10}, {},
                       std::vector<double>(k, -1), std::vector<double>(k, 1), ""},
                      {},
                      {}};
    for (int i = 0; i < k; ++i)
      for (int j = 0; j <= i; ++j) {
        double h = i == j ? c.shift : 0;
        for (int a = 0; a < c.rank; ++a) h += b[a][i] * b[a][j];
        q.qobj.push_back({i, j, h});
      }
    session s;
    ASSERT_EQ(testqp::load(s.p, q), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    if (c.convex) {
      EXPECT_EQ(iattr(s.p, 1010), 1);
    } else {
      EXPECT_EQ(iattr(s.p, 1010), 8);
    }
  }
}

testqp::problem box_qp(std::vector<testqp::term> q, std::string coltype = "") {
  return {{{1, 1}, {{1, 1}}, "L", {4}, {}, {-1, -1}, {1, 1}, std::move(coltype)}, std::move(q), {}};
}

testqp::problem disk_row(char type, double q, std::string coltype = "") {
  return {{{1, 1}, {{0, 0}}, std::string(1, type), {q}, {}, {-2, -2}, {2, 2}, std::move(coltype)},
          {},
          {{0, {{0, 0, q}, {1, 1, q}}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(verdict_case{"ConcaveMinimized", box_qp({{0, 0, -2}}), 1, false},
                      verdict_case{"ConvexMaximized", box_qp({{0, 0, 2}}), -1, false},
                      verdict_case{"ConcaveMaximized", box_qp({{0, 0, -2}, {1, 1, -2}}), -1, true},
                      verdict_case{"SaddleMinimized", box_qp({{0, 0, 2}, {0, 1, 3}, {1, 1, 2}}), 1,
                                   false},
                      verdict_case{"IntegerConcave", box_qp({{0, 0, -2}}, "II"), 1, false},
                      verdict_case{"IntegerConvex", box_qp({{0, 0, 2}}, "II"), 1, true},
                      verdict_case{"OutsideOfDisk", disk_row('G', 1), 1, false},
                      verdict_case{"InsideOfDisk", disk_row('L', 1), 1, true},
                      verdict_case{"ConcaveAtLeast", disk_row('G', -1), 1, true},
                      verdict_case{"IntegerOutsideOfDisk", disk_row('G', 1, "II"), 1, false},
                      verdict_case{"QuadraticEquality", disk_row('E', 1), 1, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Verdict, CheckOffSolvesWhatIsGiven) {
  session s;
  ASSERT_EQ(testqp::load(s.p, box_qp({{0, 0, -2}})), 0);
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8251, 0), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_NE(iattr(s.p, 1010), 8);
}

// Cones: convex though indefinite when their apex variables are
// non-negative; counted in attribute 1307 and solved.
struct cone_case {
  const char* what;
  testqp::problem p;
  int cones;
  double optimum;  // NaN: not convex
};

void PrintTo(const cone_case& c, std::ostream* os) { *os << c.what; }

class Cone : public ::testing::TestWithParam<cone_case> {};

TEST_P(Cone, DetectedAndSolved) {
  const cone_case& c = GetParam();
  session s;
  ASSERT_EQ(testqp::load(s.p, c.p), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1307), c.cones);
  if (std::isnan(c.optimum)) {
    EXPECT_EQ(iattr(s.p, 1010), 8);
    return;
  }
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(testlp::dattr(s.p, 2001), c.optimum, 1e-6);
}

// min t s.t. x^2 + y^2 - t^2 <= 0, x + y >= 2: x = y = 1, t = sqrt 2.
testqp::problem standard_cone(double t_lower, char type = 'L') {
  double q = type == 'L' ? 1 : -1;
  return {{{0, 0, 1},
           {{0, 0, 0}, {1, 1, 0}},
           std::string(1, type) + "G",
           {0, 2},
           {},
           {-inf, -inf, t_lower},
           {},
           ""},
          {},
          {{0, {{0, 0, q}, {1, 1, q}, {2, 2, -q}}}}};
}

// min t + u s.t. x^2 <= t u, x >= 2: t = u = 2.
testqp::problem rotated_cone() {
  return {{{0, 1, 1}, {{0, 0, 0}}, "L", {0}, {}, {2, 0, 0}, {}, ""},
          {},
          {{0, {{0, 0, 1}, {1, 2, -0.5}}}}};
}

// min t s.t. (x - y)^2 + y^2 <= t^2, x = 3 (as a bound): a non-diagonal
// cone, y = 1.5, t = sqrt(4.5).
testqp::problem skew_cone() {
  return {{{0, 0, 1}, {{0, 0, 0}}, "L", {0}, {}, {3, -inf, 0}, {3, inf, inf}, ""},
          {},
          {{0, {{0, 0, 1}, {0, 1, -1}, {1, 1, 2}, {2, 2, -1}}}}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Cone,
    ::testing::Values(cone_case{"Standard", standard_cone(0), 1, std::sqrt(2.0)},
                      cone_case{"StandardAsAtLeast", standard_cone(0, 'G'), 1, std::sqrt(2.0)},
                      cone_case{"Rotated", rotated_cone(), 1, 4},
                      cone_case{"Skew", skew_cone(), 1, std::sqrt(4.5)},
                      cone_case{"ApexMayBeNegative", standard_cone(-inf), 0, std::nan("")}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
