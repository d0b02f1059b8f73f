// Quadratic problems through the C calls: known optima of QP, QCP, MIQP and
// MIQCP, the sign conventions of their duals, and their statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "support/quad_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

// min (x-1)^2 + (y-2)^2 - 5 s.t. x + y <= 2: x = 0.5, y = 1.5, objective -4.5,
// and d obj / d rhs = -1. Maximizing the negation gives 4.5 and +1.
testqp::problem projection(int sense) {
  double s = sense;
  return {
      {{-2 * s, -4 * s}, {{1, 1}}, "L", {2}, {}, {}, {}, ""}, {{0, 0, 2 * s}, {1, 1, 2 * s}}, {}};
}

TEST(Qp, ProjectionByEveryAlgorithm) {
  for (int sense : {1, -1})
    for (const char* flags : {"", "p", "d", "b"}) {
      SCOPED_TRACE(std::string("flags '") + flags + "' sense " + std::to_string(sense));
      session s;
      ASSERT_EQ(testqp::load(s.p, projection(sense)), 0) << testlp::last_error(s.p);
      ASSERT_EQ(XPRSchgobjsense(s.p, sense), 0);
      ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
      ASSERT_EQ(iattr(s.p, 1010), 1);
      EXPECT_NEAR(dattr(s.p, 2001), -4.5 * sense, 1e-6);
      double x[2], slack[1], dual[1], dj[2];
      ASSERT_EQ(XPRSgetlpsol(s.p, x, slack, dual, dj), 0);
      EXPECT_NEAR(x[0], 0.5, 1e-5);
      EXPECT_NEAR(x[1], 1.5, 1e-5);
      EXPECT_NEAR(slack[0], 0, 1e-5);
      EXPECT_NEAR(dual[0], -1.0 * sense, 1e-5);
      EXPECT_NEAR(dj[0], 0, 1e-5);
      EXPECT_NEAR(dj[1], 0, 1e-5);
      // The primal simplex leaves a basis; the barrier none, and says so
      // through its counts.
      bool barrier = flags[0] == 'b';
      int rows[1], cols[2];
      EXPECT_EQ(XPRSgetbasis(s.p, rows, cols) == 0, !barrier);
      EXPECT_EQ(iattr(s.p, 5001) > 0, barrier);
      EXPECT_EQ(iattr(s.p, 1009) > 0, !barrier);
    }
}

// A seeded convex QP: H = B'B + 0.1 I with a sparse B, rows a'x <= b
// around 1, 0 <= x <= 10. With inactive_row, one more row x0^2 <= 1e4 that
// sends the problem to the interior-point engine for quadratic rows.
testqp::problem random_qp(int n, double density, unsigned seed, bool inactive_row) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1, 1), p(0, 1);
  int m = n / 2, k = n / 4;
  std::vector<std::vector<double>> b(k, std::vector<double>(n, 0.0));
  for (auto& row : b)
    for (double& v : row)
      if (p(g) < density) v = u(g);
  testqp::problem q;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double h = i == j ? 0.1 : 0;
      for (int r = 0; r < k; ++r) h += b[r][i] * b[r][j];
      if (h != 0) q.qobj.push_back({i, j, h});
    }
  q.d.rows.assign(m, std::vector<double>(n, 0.0));
  for (auto& row : q.d.rows)
    for (double& v : row)
      if (p(g) < 0.25) v = u(g);
  for (int j = 0; j < n; ++j) q.d.obj.push_back(5 * u(g));
  q.d.rowtype.assign(m, 'L');
  for (int i = 0; i < m; ++i) q.d.rhs.push_back(1 + 0.5 * u(g));
  q.d.lb.assign(n, 0);
  q.d.ub.assign(n, 10);
  if (inactive_row) {
    q.d.rows.push_back(std::vector<double>(n, 0.0));
    q.d.rowtype += 'L';
    q.d.rhs.push_back(1e4);
    q.qrows.push_back({m, {{0, 0, 1}}});
  }
  return q;
}

// Clp's answers on such problems are often wrong: on seed 2 its primal
// simplex calls a point of objective 17.3 optimal (the optimum is -183.06),
// on seed 4 it cycles. Whatever path a solve takes after the check, every
// algorithm ends at the same optimum.
TEST(Qp, RandomProblemsAgreeAcrossEngines) {
  for (unsigned seed : {2u, 4u, 5u}) {
    double reference = 0;
    for (const char* flags : {"x", "", "p", "b"}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " flags '" + flags + "'");
      session s;
      bool ipopt = flags[0] == 'x';
      ASSERT_EQ(testqp::load(s.p, random_qp(40, 0.3, seed, ipopt)), 0) << testlp::last_error(s.p);
      ASSERT_EQ(XPRSlpoptimize(s.p, ipopt ? "" : flags), 0);
      ASSERT_EQ(iattr(s.p, 1010), 1);
      if (ipopt) reference = dattr(s.p, 2001);
      EXPECT_NEAR(dattr(s.p, 2001), reference, 1e-6 * (1 + std::fabs(reference)));
    }
  }
}

// The primal simplex's basis warm-starts it again; an interior-point solve
// uses a loaded basis up and leaves none.
TEST(Qp, BasisWarmStartsThePrimalAndIsUsedUpByTheBarrier) {
  int rows[1], cols[2];
  {
    session s;
    ASSERT_EQ(testqp::load(s.p, projection(1)), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, "p"), 0);
    ASSERT_EQ(XPRSgetbasis(s.p, rows, cols), 0);
  }
  for (const char* flags : {"p", "b"}) {
    session s;
    ASSERT_EQ(testqp::load(s.p, projection(1)), 0);
    ASSERT_EQ(XPRSloadbasis(s.p, rows, cols), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
    EXPECT_EQ(iattr(s.p, 1010), 1);
    EXPECT_NEAR(dattr(s.p, 2001), -4.5, 1e-6);
    int r2[1], c2[2];
    if (flags[0] == 'p') {
      EXPECT_LE(iattr(s.p, 1009), 1);
      EXPECT_EQ(XPRSgetbasis(s.p, r2, c2), 0);
    } else {
      EXPECT_NE(XPRSgetbasis(s.p, r2, c2), 0);
    }
  }
}

// min -x - y s.t. x^2 + y^2 <= 2 (or -x^2 - y^2 >= -2): x = y = 1, and the
// dual is d obj / d rhs: -0.5 for <=, +0.5 for >=; maximizing x + y flips it.
TEST(Qcp, DiskByRowSenseAndObjectiveSense) {
  struct disk_case {
    char type;
    int sense;
    double dual;
  };
  for (disk_case c : {disk_case{'L', 1, -0.5}, disk_case{'G', 1, 0.5}, disk_case{'L', -1, 0.5}}) {
    SCOPED_TRACE(std::string(1, c.type) + " sense " + std::to_string(c.sense));
    double q = c.type == 'L' ? 1 : -1, o = -1.0 * c.sense;
    testqp::problem p{{{o, o}, {{0, 0}}, std::string(1, c.type), {2 * q}, {}, {-inf, -inf}, {}, ""},
                      {},
                      {{0, {{0, 0, q}, {1, 1, q}}}}};
    session s;
    ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSchgobjsense(s.p, c.sense), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    ASSERT_EQ(iattr(s.p, 1010), 1);
    EXPECT_NEAR(dattr(s.p, 2001), -2.0 * c.sense, 1e-6);
    double x[2], slack[1], dual[1], dj[2];
    ASSERT_EQ(XPRSgetlpsol(s.p, x, slack, dual, dj), 0);
    EXPECT_NEAR(x[0], 1, 1e-5);
    EXPECT_NEAR(x[1], 1, 1e-5);
    EXPECT_NEAR(slack[0], 0, 1e-5);
    EXPECT_NEAR(dual[0], c.dual, 1e-5);
    EXPECT_NEAR(dj[0], 0, 1e-5);
    EXPECT_GT(iattr(s.p, 5001), 0);
    EXPECT_EQ(iattr(s.p, 1009), 0);
    int rows[1], cols[2];
    EXPECT_NE(XPRSgetbasis(s.p, rows, cols), 0) << "an interior point has no basis";
  }
}

// Ipopt's default relaxes each bound by 1e-8 of its size: on a disk of
// radius 100 that left the point outside the row and the objective wrong in
// the eighth digit. Continuous (max x + y: 100 sqrt 2) and with x integer
// (x = 71, y = sqrt 4959): the row holds and the optimum is right to 1e-10.
TEST(Qcp, OptimumInsideTheRowsToTheLastDigits) {
  for (bool integer : {false, true}) {
    SCOPED_TRACE(integer ? "x integer" : "continuous");
    testqp::problem p{{{1, 1}, {{0, 0}}, "L", {1e4}, {}, {0, 0}, {}, integer ? "IC" : ""},
                      {},
                      {{0, {{0, 0, 1}, {1, 1, 1}}}}};
    session s;
    ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSchgobjsense(s.p, -1), 0);
    double x[2], slack[1];
    if (integer) {
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      ASSERT_EQ(iattr(s.p, 1011), 6);
      EXPECT_NEAR(dattr(s.p, 2003), 71 + std::sqrt(4959.0), 1e-10 * 141);
      ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
    } else {
      ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
      ASSERT_EQ(iattr(s.p, 1010), 1);
      EXPECT_NEAR(dattr(s.p, 2001), 100 * std::sqrt(2.0), 1e-10 * 141);
      ASSERT_EQ(XPRSgetlpsol(s.p, x, slack, nullptr, nullptr), 0);
    }
    EXPECT_GE(slack[0], -1e-8) << "x'x = " << x[0] * x[0] + x[1] * x[1];
  }
}

// A loose BARGAPSTOP ends the interior-point solve sooner, further from the
// optimum, than the automatic one.
TEST(Qcp, BarrierGapStopSetsTheAccuracy) {
  struct run {
    int iterations;
    double error;
  };
  auto solve = [](double gap) {
    testqp::problem p{
        {{-1, -1}, {{0, 0}}, "L", {1e4}, {}, {0, 0}, {}, ""}, {}, {{0, {{0, 0, 1}, {1, 1, 1}}}}};
    session s;
    EXPECT_EQ(testqp::load(s.p, p), 0);
    EXPECT_EQ(XPRSsetdblcontrol(s.p, 7033, gap), 0);
    EXPECT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1010), 1);
    return run{iattr(s.p, 5001), std::fabs(dattr(s.p, 2001) + 100 * std::sqrt(2.0))};
  };
  run automatic = solve(0), loose = solve(1e-3);
  EXPECT_LT(loose.iterations, automatic.iterations);
  EXPECT_GT(loose.error, 1e-6);
}

// Option files that the engines would read from the working folder by
// default change nothing.
TEST(Qcp, EngineOptionFilesOfTheWorkingFolderAreNotRead) {
  char tmpl[] = "/tmp/xprs_optfilesXXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::ofstream(dir + "/ipopt.opt") << "max_iter 1\n";
  std::ofstream(dir + "/bonmin.opt") << "bonmin.node_limit 0\nmax_iter 1\n";
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (bool integer : {false, true}) {
    SCOPED_TRACE(integer ? "Bonmin" : "Ipopt");
    testqp::problem p{{{-1, -1}, {{0, 0}}, "L", {2}, {}, {0, 0}, {}, integer ? "IC" : ""},
                      {},
                      {{0, {{0, 0, 1}, {1, 1, 1}}}}};
    session s;
    ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
    if (integer) {
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      EXPECT_EQ(iattr(s.p, 1011), 6);
      EXPECT_NEAR(dattr(s.p, 2003), -2, 1e-9);
    } else {
      ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
      EXPECT_EQ(iattr(s.p, 1010), 1);
      EXPECT_NEAR(dattr(s.p, 2001), -2, 1e-9);
    }
  }
  ASSERT_EQ(chdir(here), 0);
  std::system(("rm -rf " + dir).c_str());
}

// min (x - 2.6)^2 + (y - 1.4)^2 over integers with x + y <= 3.5: (2, 1),
// 0.52 above the constant 8.72.
TEST(Miqp, NearestIntegerPointInAHalfPlane) {
  testqp::problem p{
      {{-5.2, -2.8}, {{1, 1}}, "L", {3.5}, {}, {}, {10, 10}, "II"}, {{0, 0, 2}, {1, 1, 2}}, {}};
  session s;
  ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), 0.52 - 8.72, 1e-6);
  EXPECT_NEAR(dattr(s.p, 2004), 0.52 - 8.72, 1e-6);
  double x[2];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
  EXPECT_NEAR(x[0], 2, 1e-6);
  EXPECT_NEAR(x[1], 1, 1e-6);
  EXPECT_GE(iattr(s.p, 1017), 1);
}

// max x + 2y over integers in the disk x^2 + y^2 <= 5.5: (1, 2).
TEST(Miqcp, BestIntegerPointInADisk) {
  testqp::problem p{
      {{1, 2}, {{0, 0}}, "L", {5.5}, {}, {}, {}, "II"}, {}, {{0, {{0, 0, 1}, {1, 1, 1}}}}};
  session s;
  ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSchgobjsense(s.p, -1), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), 5, 1e-6);
  double x[2], slack[1];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  EXPECT_NEAR(x[0], 1, 1e-6);
  EXPECT_NEAR(x[1], 2, 1e-6);
  EXPECT_NEAR(slack[0], 0.5, 1e-6);
  // The relaxation alone: the disk's point in the direction (1, 2).
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(dattr(s.p, 2001), std::sqrt(5 * 5.5), 1e-6);
}

// min sum (x_i - 1)^2 over [0, 2]^3 with the x_i in one set: type 1 keeps
// one nonzero, type 2 two neighbours.
TEST(Miqp, SpecialOrderedSets) {
  for (char type : {'1', '2'}) {
    testqp::problem p{{{-2, -2, -2}, {{1, 1, 1}}, "L", {10}, {}, {0, 0, 0}, {2, 2, 2}, ""},
                      {{0, 0, 2}, {1, 1, 2}, {2, 2, 2}},
                      {},
                      std::string(1, type),
                      {{0, 1, 2}}};
    session s;
    ASSERT_EQ(testqp::load(s.p, p), 0) << testlp::last_error(s.p);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6) << type;
    EXPECT_NEAR(dattr(s.p, 2003), type == '1' ? -1 : -2, 1e-6) << type;
  }
}

// Integer points of the disk x^2 + y^2 <= 0.5 with x + y >= 1: none,
// although the relaxation has (0.5, 0.5).
TEST(Miqcp, NoIntegerPoint) {
  testqp::problem p{{{1, 1}, {{0, 0}, {1, 1}}, "LG", {0.5, 1}, {}, {-2, -2}, {2, 2}, "II"},
                    {},
                    {{0, {{0, 0, 1}, {1, 1, 1}}}}};
  session s;
  ASSERT_EQ(testqp::load(s.p, p), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1011), 5);
}

// min x'Hx + c'x over n binaries with sum x <= n/3, H dense: a search long
// enough to be cut short.
testqp::problem binary_qp(int n) {
  std::mt19937 g(5);
  std::uniform_real_distribution<double> u(-1, 1);
  int k = n / 2;
  std::vector<std::vector<double>> b(k, std::vector<double>(n));
  for (auto& row : b)
    for (double& v : row) v = u(g);
  testqp::problem q;
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      double h = 0;
      for (int r = 0; r < k; ++r) h += b[r][i] * b[r][j];
      q.qobj.push_back({i, j, 2 * h});
    }
  for (int j = 0; j < n; ++j) q.d.obj.push_back(u(g) * n / 4);
  q.d.rows = {std::vector<double>(n, 1.0)};
  q.d.rowtype = "L";
  q.d.rhs = {n / 3.0};
  q.d.ub.assign(n, 1);
  q.d.coltype.assign(n, 'B');
  return q;
}

TEST(Miqp, NodeLimitAndInterruptStopTheSearch) {
  {
    session s;
    ASSERT_EQ(testqp::load(s.p, binary_qp(40)), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8018, 3), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    int st = iattr(s.p, 1011);
    EXPECT_TRUE(st == 3 || st == 4) << st;
    EXPECT_LE(iattr(s.p, 1013), 10);
  }
  session s;
  ASSERT_EQ(testqp::load(s.p, binary_qp(40)), 0);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XPRSinterrupt(s.p, 1);
  });
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  stopper.join();
  int st = iattr(s.p, 1011);
  EXPECT_TRUE(st == 3 || st == 4) << st;
  EXPECT_LT(took, 1.2);
}

struct status_case {
  const char* what;
  testqp::problem p;
  int lpstatus;
};

void PrintTo(const status_case& c, std::ostream* os) { *os << c.what; }

class QuadStatus : public ::testing::TestWithParam<status_case> {};

TEST_P(QuadStatus, Classified) {
  session s;
  ASSERT_EQ(testqp::load(s.p, GetParam().p), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), GetParam().lpstatus);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadStatus,
    ::testing::Values(
        // x + y <= 1 and x + y >= 2 under a convex objective
        status_case{
            "InfeasibleQp",
            {{{0, 0}, {{1, 1}, {1, 1}}, "LG", {1, 2}, {}, {}, {}, ""}, {{0, 0, 2}, {1, 1, 2}}, {}},
            2},
        // min x^2 - y with y unbounded above
        status_case{
            "UnboundedQp", {{{0, -1}, {{1, 0}}, "L", {5}, {}, {}, {}, ""}, {{0, 0, 2}}, {}}, 5},
        // x^2 + y^2 <= 1 and x + y >= 3
        status_case{"InfeasibleQcp",
                    {{{1, 1}, {{0, 0}, {1, 1}}, "LG", {1, 3}, {}, {-inf, -inf}, {}, ""},
                     {},
                     {{0, {{0, 0, 1}, {1, 1, 1}}}}},
                    2},
        // min x - y with y >= x^2 written as x^2 - y <= 0
        status_case{
            "UnboundedQcp",
            {{{1, -1}, {{0, -1}}, "L", {0}, {}, {-inf, -inf}, {}, ""}, {}, {{0, {{0, 0, 1}}}}},
            5}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
