// The solution pool and the n-best enumerator: the n best solutions against
// a brute-force list of every integer assignment, the pool's bookkeeping,
// and the cull choices.
#include "driver/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "support/problems.h"

namespace {

using testlp::dense;
using testlp::iattr;
using testlp::session;

// Small random problems: nbin binaries, nint integers in [-1, 2], ncont
// continuous columns in [0, 3], three rows.
dense random_problem(unsigned seed, int nbin, int nint, int ncont) {
  std::mt19937 g(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  dense d;
  int n = nbin + nint + ncont;
  for (int j = 0; j < n; ++j) {
    d.obj.push_back(j < nbin + nint ? pick(-6, 6) : pick(-6, 6) * 0.25);
    d.coltype += j < nbin ? 'B' : j < nbin + nint ? 'I' : 'C';
    d.lb.push_back(j < nbin ? 0 : j < nbin + nint ? -1 : 0);
    d.ub.push_back(j < nbin ? 1 : j < nbin + nint ? 2 : 3);
  }
  for (int i = 0; i < 3; ++i) {
    std::vector<double> row(n);
    double mid = 0;
    for (int j = 0; j < n; ++j) {
      row[j] = pick(-3, 4);
      mid += row[j] * (d.lb[j] + d.ub[j]) / 2;
    }
    d.rows.push_back(row);
    d.rowtype += i == 2 ? 'G' : 'L';
    d.rhs.push_back(std::floor(mid) + (i == 2 ? -pick(1, 4) : pick(0, 3)));
  }
  return d;
}

// Every integer assignment, its best continuous part by the LP with the
// integers fixed: the objectives of the feasible ones, best first.
std::vector<double> brute_force(const dense& d, int sense) {
  int n = static_cast<int>(d.obj.size());
  std::vector<int> ints;
  for (int j = 0; j < n; ++j)
    if (d.coltype[j] != 'C') ints.push_back(j);
  bool continuous = ints.size() < static_cast<std::size_t>(n);
  std::vector<double> v(n, 0.0), objs;
  std::function<void(std::size_t)> walk = [&](std::size_t k) {
    if (k < ints.size()) {
      for (double x = d.lb[ints[k]]; x <= d.ub[ints[k]]; ++x) {
        v[ints[k]] = x;
        walk(k + 1);
      }
      return;
    }
    if (!continuous) {
      for (std::size_t i = 0; i < d.rows.size(); ++i) {
        double a = 0;
        for (int j = 0; j < n; ++j) a += d.rows[i][j] * v[j];
        if (d.rowtype[i] == 'L' ? a > d.rhs[i] + 1e-9 : a < d.rhs[i] - 1e-9) return;
      }
      double o = 0;
      for (int j = 0; j < n; ++j) o += d.obj[j] * v[j];
      objs.push_back(o);
      return;
    }
    dense lp = d;
    lp.coltype.clear();
    for (int j : ints) lp.lb[j] = lp.ub[j] = v[j];
    session s;
    EXPECT_EQ(testlp::load(s.p, lp), 0);
    XPRSchgobjsense(s.p, sense);
    EXPECT_EQ(XPRSlpoptimize(s.p, ""), 0);
    if (iattr(s.p, 1010) == 1) objs.push_back(testlp::dattr(s.p, 2001));
  };
  walk(0);
  std::sort(objs.begin(), objs.end(), [&](double a, double b) { return a * sense < b * sense; });
  return objs;
}

struct nbest_case {
  const char* name;
  int nbin, nint, ncont;
  int sense;
  int n;
};

class NBest : public ::testing::TestWithParam<nbest_case> {};

TEST_P(NBest, EqualsTheBestOfEveryAssignment) {
  const nbest_case& c = GetParam();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // Odd seeds with the heuristics off, as a pool from the driver runs.
    SCOPED_TRACE("seed " + std::to_string(seed));
    dense d = random_problem(seed * 7919 + c.nint, c.nbin, c.nint, c.ncont);
    std::vector<double> all = brute_force(d, c.sense);
    session s;
    if (seed % 2) XPRSsetintcontrol(s.p, 8427, 0);
    ASSERT_EQ(testlp::load(s.p, d), 0);
    XPRSmipsolpool msp;
    XPRSmipsolenum mse;
    ASSERT_EQ(XPRS_msp_create(&msp), 0);
    ASSERT_EQ(XPRS_mse_create(&mse), 0);
    int nmax = c.n;
    auto run = c.sense > 0 ? XPRS_mse_minim : XPRS_mse_maxim;
    // Every third seed with the driver's cull handler.
    XPRSmsehandler handler = seed % 3 == 0 ? pool_cull : nullptr;
    ASSERT_EQ(run(mse, s.p, msp, handler, nullptr, &nmax), 0) << testlp::last_error(s.p);
    int size = -1;
    ASSERT_EQ(XPRS_mse_getintattrib(mse, 6600, &size), 0);
    std::size_t want = std::min(all.size(), static_cast<std::size_t>(c.n));
    ASSERT_EQ(static_cast<std::size_t>(size), want);
    EXPECT_EQ(iattr(s.p, 1011), all.empty() ? 5 : 6);

    std::vector<int> ids(size + 1);
    int got = 0, total = 0;
    ASSERT_EQ(XPRS_mse_getsollist(mse, 6604, 1, size, ids.data(), &got, &total), 0);
    ASSERT_EQ(got, size);
    std::set<std::vector<double>> keys;
    for (int k = 0; k < got; ++k) {
      double obj = 0, again = 0;
      int status = -1, nret = 0;
      ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[k], &status, 6604, &obj), 0);
      EXPECT_NEAR(obj, all[k], 1e-6) << "rank " << k + 1;
      std::vector<double> x(d.obj.size());
      ASSERT_EQ(
          XPRS_msp_getsol(msp, ids[k], &status, x.data(), 0, static_cast<int>(x.size()) - 1, &nret),
          0);
      ASSERT_EQ(nret, static_cast<int>(x.size()));
      ASSERT_EQ(XPRS_msp_getdblattribprobsol(msp, s.p, ids[k], &status, 6500, &again), 0);
      EXPECT_NEAR(again, obj, 1e-9);
      std::vector<double> key;
      for (std::size_t j = 0; j < x.size(); ++j)
        if (d.coltype[j] != 'C') key.push_back(std::round(x[j]));
      EXPECT_TRUE(keys.insert(key).second) << "a duplicate at rank " << k + 1;
    }
    if (!all.empty()) {
      EXPECT_NEAR(testlp::dattr(s.p, 2003), all[0], 1e-6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Enumerations, NBest,
                         ::testing::Values(nbest_case{"BinaryMin", 8, 0, 0, 1, 5},
                                           nbest_case{"BinaryMaxMoreThanExist", 6, 0, 0, -1, 80},
                                           nbest_case{"BinaryContinuousMax", 6, 0, 2, -1, 7},
                                           nbest_case{"IntegerMin", 0, 4, 0, 1, 6},
                                           nbest_case{"IntegerMax", 2, 3, 0, -1, 9},
                                           nbest_case{"IntegerContinuousMin", 1, 3, 2, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// max 5a + 4b + 3c, 2a + 3b + c <= 4 over binaries: feasible sets and their
// objectives 0, 3, 4, 5, 7, 8; the search keeps what it meets.
dense small_knapsack() { return {{5, 4, 3}, {{2, 3, 1}}, "L", {4}, {}, {}, {}, "BBB"}; }

TEST(SolutionPool, CollectsCheckedDistinctSolutionsOfTheSearch) {
  session s;
  ASSERT_EQ(testlp::load(s.p, small_knapsack()), 0);
  XPRSmipsolpool msp;
  ASSERT_EQ(XPRS_msp_create(&msp), 0);
  ASSERT_EQ(XPRS_msp_probattach(msp, s.p), 0);
  ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);  // the same solutions again: not stored twice
  int n = 0;
  ASSERT_EQ(XPRS_msp_getintattrib(msp, 6208, &n), 0);
  ASSERT_GE(n, 1);
  std::vector<int> ids(n);
  int got = 0, total = 0;
  ASSERT_EQ(XPRS_msp_getsollist(msp, nullptr, 0, 0, 1, n, ids.data(), &got, &total), 0);
  ASSERT_EQ(got, n);
  EXPECT_EQ(total, n);
  double best = 0;
  int status = -1;
  ASSERT_EQ(XPRS_msp_getdblattribprobsol(msp, s.p, ids[0], &status, 6500, &best), 0);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(best, 8, 1e-9);  // best first
  std::set<std::vector<double>> seen;
  for (int id : ids) {
    std::vector<double> x(3);
    int nret = 0;
    ASSERT_EQ(XPRS_msp_getsol(msp, id, &status, x.data(), 0, 2, &nret), 0);
    EXPECT_LE(2 * x[0] + 3 * x[1] + x[2], 4 + 1e-9);
    EXPECT_TRUE(seen.insert(x).second);
  }
  // The worst first when reversed; a deleted solution is gone.
  std::vector<int> rev(n);
  ASSERT_EQ(XPRS_msp_getsollist(msp, s.p, 6500, 1, 1, n, rev.data(), &got, &total), 0);
  EXPECT_EQ(rev[n - 1], ids[0]);
  ASSERT_EQ(XPRS_msp_delsol(msp, ids[0], &status), 0);
  EXPECT_NE(XPRS_msp_delsol(msp, ids[0], &status), 0);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(XPRS_msp_getintattrib(msp, 6208, &n), 0);
  EXPECT_EQ(n, static_cast<int>(seen.size()) - 1);
  int nret = 0;
  EXPECT_NE(XPRS_msp_getsol(msp, ids[0], &status, nullptr, 0, 2, &nret), 0);
}

TEST(SolutionPool, NoPoolNoCollection) {
  session s;
  ASSERT_EQ(testlp::load(s.p, small_knapsack()), 0);
  XPRSmipsolpool msp;
  ASSERT_EQ(XPRS_msp_create(&msp), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);  // not attached
  int n = -1;
  ASSERT_EQ(XPRS_msp_getintattrib(msp, 6208, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_NE(XPRS_msp_getintattrib(msp, 6209, &n), 0);
  EXPECT_NE(XPRS_msp_probattach(nullptr, s.p), 0);
}

// A handler that counts its calls and keeps the best two by the metric-6604
// cull choice, as a client would.
struct counting {
  int calls = 0;
};
int keep_two(XPRSmipsolenum mse, XPRSprob, XPRSmipsolpool msp, void* ctx, int* nmax, const double*,
             int, double obj, double*, int* reject, int* update) {
  ++static_cast<counting*>(ctx)->calls;
  int size = 0;
  XPRS_mse_getintattrib(mse, 6600, &size);
  if (size < *nmax) return 0;
  int worst = 0, n = 0;
  if (XPRS_mse_getcullchoice(mse, 6604, &worst, 1, &n, obj, nullptr, 0, reject)) return 1;
  if (n == 1) XPRS_msp_delsol(msp, worst, nullptr);
  *update = 1;
  return 0;
}

TEST(Enumerator, CallsTheHandlerOncePerNewSolution) {
  session s;
  ASSERT_EQ(testlp::load(s.p, small_knapsack()), 0);
  XPRSmipsolpool msp;
  XPRSmipsolenum mse;
  ASSERT_EQ(XPRS_msp_create(&msp), 0);
  ASSERT_EQ(XPRS_mse_create(&mse), 0);
  int ctl = 0;
  ASSERT_EQ(XPRS_mse_getintcontrol(mse, 6601, &ctl), 0);
  EXPECT_EQ(ctl, -1);
  ASSERT_EQ(XPRS_mse_getintcontrol(mse, 6602, &ctl), 0);
  EXPECT_EQ(ctl, -1);
  counting c;
  int nmax = 2;
  ASSERT_EQ(XPRS_mse_maxim(mse, s.p, msp, keep_two, &c, &nmax), 0);
  int size = 0;
  ASSERT_EQ(XPRS_mse_getintattrib(mse, 6600, &size), 0);
  EXPECT_EQ(size, 2);
  int ids[2], got = 0, total = 0;
  ASSERT_EQ(XPRS_mse_getsollist(mse, 6604, 1, 2, ids, &got, &total), 0);
  double a = 0, b = 0;
  ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[0], nullptr, 6604, &a), 0);
  ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[1], nullptr, 6604, &b), 0);
  EXPECT_NEAR(a, 8, 1e-9);
  EXPECT_NEAR(b, 7, 1e-9);
  // At most the six feasible sets, each offered once.
  EXPECT_GE(c.calls, 2);
  EXPECT_LE(c.calls, 6);
  EXPECT_EQ(iattr(s.p, 1011), 6);
}

TEST(Enumerator, CullChoicesByObjectiveAndDiversity) {
  session s;
  ASSERT_EQ(testlp::load(s.p, small_knapsack()), 0);
  XPRSmipsolpool msp;
  XPRSmipsolenum mse;
  ASSERT_EQ(XPRS_msp_create(&msp), 0);
  ASSERT_EQ(XPRS_mse_create(&mse), 0);
  int nmax = 3;
  ASSERT_EQ(XPRS_mse_maxim(mse, s.p, msp, nullptr, nullptr, &nmax), 0);  // keeps 8, 7, 5
  int ids[3], n = 0, reject = 0;
  // A newcomer of 6 may push out the 5 only; one of 5 is rejected.
  ASSERT_EQ(XPRS_mse_getcullchoice(mse, 6604, ids, 3, &n, 6, nullptr, 0, &reject), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(reject, 0);
  double v = 0;
  ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[0], nullptr, 6604, &v), 0);
  EXPECT_NEAR(v, 5, 1e-9);
  ASSERT_EQ(XPRS_mse_getcullchoice(mse, 6604, ids, 3, &n, 5, nullptr, 0, &reject), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(reject, 1);
  // Kept: (1,0,1) 8, (0,1,1) 7, (1,0,0) 5. Diversity: 8 and 7
  // differ in two columns, 8 and 5 in one, 7 and 5 in three.
  double d8 = 0;
  ASSERT_EQ(XPRS_mse_getsollist(mse, 6604, 1, 1, ids, &n, nullptr), 0);
  ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[0], nullptr, 6605, &d8), 0);
  EXPECT_EQ(d8, 1);
  // (0,0,1) differs from its nearest, (1,0,1), in one column: no member is
  // less diverse than that, so it is rejected.
  double x[3] = {0, 0, 1};
  reject = 0;
  ASSERT_EQ(XPRS_mse_getcullchoice(mse, 6605, ids, 3, &n, 0, x, 3, &reject), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(reject, 1);
  EXPECT_NE(XPRS_mse_getcullchoice(mse, 6605, ids, 3, &n, 0, nullptr, 0, &reject), 0);
  EXPECT_NE(XPRS_mse_getcullchoice(mse, 6606, ids, 3, &n, 0, nullptr, 0, &reject), 0);
  // Without its pool the enumerator has no solutions.
  ASSERT_EQ(XPRS_msp_destroy(msp), 0);
  int size = -1;
  ASSERT_EQ(XPRS_mse_getintattrib(mse, 6600, &size), 0);
  EXPECT_EQ(size, 0);
}

// The driver's handler with its cull rules on: by objective it still keeps
// the best; by diversity it keeps at most n, which need not be the best.
TEST(Enumerator, DriverHandlerWithCullRules) {
  dense d = random_problem(11, 7, 0, 0);
  std::vector<double> all = brute_force(d, 1);
  ASSERT_GE(all.size(), 5u);
  for (int control : {6601, 6602}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, d), 0);
    XPRSmipsolpool msp;
    XPRSmipsolenum mse;
    ASSERT_EQ(XPRS_msp_create(&msp), 0);
    ASSERT_EQ(XPRS_mse_create(&mse), 0);
    ASSERT_EQ(XPRS_mse_setintcontrol(mse, control, 1), 0);
    int nmax = 4;
    ASSERT_EQ(XPRS_mse_minim(mse, s.p, msp, pool_cull, nullptr, &nmax), 0);
    int size = 0;
    ASSERT_EQ(XPRS_mse_getintattrib(mse, 6600, &size), 0);
    EXPECT_GE(size, 1);
    EXPECT_LE(size, 4);
    if (control == 6602) continue;
    ASSERT_EQ(size, 4);
    int ids[4], got = 0;
    ASSERT_EQ(XPRS_mse_getsollist(mse, 6604, 1, 4, ids, &got, nullptr), 0);
    for (int k = 0; k < got; ++k) {
      double obj = 0;
      ASSERT_EQ(XPRS_mse_getsolmetric(mse, ids[k], nullptr, 6604, &obj), 0);
      EXPECT_NEAR(obj, all[k], 1e-6);
    }
  }
}

}  // namespace
