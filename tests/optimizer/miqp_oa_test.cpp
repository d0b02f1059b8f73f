// The tangent search (outer approximation on Cbc) against enumeration of
// every integer point and against Bonmin's branch-and-bound: random convex
// MIQPs with three integer columns and one continuous column, whose
// continuous optimum for each assignment has a closed form. The search is
// also run on its own, without the checked search that confirms the optima
// of small problems, so its own bound and point are what is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "optimizer/engine_log.h"
#include "optimizer/minlp_tuning.h"
#include "optimizer/nonlinear/minlp_oa.h"
#include "optimizer/nlp_model.h"
#include "optimizer/problem.h"
#include "optimizer/quad_check.h"
#include "support/quad_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

constexpr int kInts = 3;
const double inf = std::numeric_limits<double>::infinity();

struct instance {
  testqp::problem q;
  std::vector<std::vector<double>> h;  // the full Hessian
};

// H = B'B (singular or not; not diagonally dominant in general) plus a
// little on the continuous column, or a dominant one; rows a'x <= b.
instance random_miqp(unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_int_distribution<int> small(-2, 2), cost(-6, 6), coef(-3, 3);
  int n = kInts + 1;
  instance in;
  in.h.assign(n, std::vector<double>(n, 0.0));
  if (seed % 3 == 0) {
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        double v = small(g) / 2.0;
        in.h[i][j] = in.h[j][i] = v;
        in.h[i][i] += std::fabs(v);
        in.h[j][j] += std::fabs(v);
      }
    for (int i = 0; i < n; ++i) in.h[i][i] += (seed % 2) * 0.5;
  } else {
    for (int r = 0; r < 3; ++r) {
      std::vector<double> b(n);
      for (double& v : b) v = small(g);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) in.h[i][j] += b[i] * b[j];
    }
  }
  in.h[kInts][kInts] += 0.5;  // the continuous optimum is unique
  testlp::dense& d = in.q.d;
  for (int i = 0; i < n; ++i) d.obj.push_back(cost(g));
  int rows = 2 + static_cast<int>(seed % 3);
  for (int r = 0; r < rows; ++r) {
    std::vector<double> a(n);
    for (double& v : a) v = coef(g);
    d.rows.push_back(a);
    d.rowtype += 'L';
    d.rhs.push_back(coef(g) + 0.5);
  }
  d.lb = {-2, 0, -1, -4};
  d.ub = {2, 1, 3, 4};
  d.coltype = "IBIC";
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j)
      if (in.h[i][j] != 0) in.q.qobj.push_back({i, j, in.h[i][j]});
  return in;
}

// The optimum over every integer point, the continuous column at its best
// in the interval the rows leave it; +inf when no point holds.
double enumerated_optimum(const instance& in) {
  const testlp::dense& d = in.q.d;
  double best = inf;
  for (int x0 = -2; x0 <= 2; ++x0)
    for (int x1 = 0; x1 <= 1; ++x1)
      for (int x2 = -1; x2 <= 3; ++x2) {
        double x[kInts + 1] = {double(x0), double(x1), double(x2), 0};
        double lo = d.lb[kInts], up = d.ub[kInts];
        bool holds = true;
        for (std::size_t r = 0; r < d.rows.size() && holds; ++r) {
          double rest = d.rhs[r];
          for (int i = 0; i < kInts; ++i) rest -= d.rows[r][i] * x[i];
          double a = d.rows[r][kInts];
          if (a > 0) up = std::min(up, rest / a);
          if (a < 0) lo = std::max(lo, rest / a);
          if (a == 0 && rest < 0) holds = false;
        }
        if (!holds || lo > up) continue;
        double lin = d.obj[kInts];
        for (int i = 0; i < kInts; ++i) lin += in.h[i][kInts] * x[i];
        x[kInts] = std::clamp(-lin / in.h[kInts][kInts], lo, up);
        double f = 0;
        for (int i = 0; i <= kInts; ++i) {
          f += d.obj[i] * x[i];
          for (int j = 0; j <= kInts; ++j) f += 0.5 * in.h[i][j] * x[i] * x[j];
        }
        best = std::min(best, f);
      }
  return best;
}

struct algorithm {
  opt::minlp_settings saved = opt::minlp_tuning();
  explicit algorithm(const char* name) { opt::minlp_tuning().algorithm = name; }
  ~algorithm() { opt::minlp_tuning() = saved; }
};

TEST(MiqpTangents, AgreeWithEnumerationAndBonmin) {
  int infeasible = 0;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    instance in = random_miqp(seed);
    double right = enumerated_optimum(in);
    if (!std::isfinite(right)) ++infeasible;
    {
      // The search alone: its point and its bound.
      session s;
      ASSERT_EQ(testqp::load(s.p, in.q), 0) << testlp::last_error(s.p);
      opt::quad_verdict v = opt::check_quadratic(s.p->m, true);
      opt::nlp_model nlp(s.p->m, v.rows, {});
      opt::stop_state stop(s.p, 0);
      opt::oa_search r = opt::search_outer_approximation(s.p, v, nlp, stop);
      if (std::isfinite(right)) {
        ASSERT_TRUE(r.ran);
        EXPECT_TRUE(r.complete);
        EXPECT_NEAR(r.f, right, 1e-6 * (1 + std::fabs(right)));
        EXPECT_LE(r.bound, right + 1e-6 * (1 + std::fabs(right)));
        EXPECT_GE(r.bound, right - 1e-5 * (1 + std::fabs(right)));
      } else if (r.ran) {
        EXPECT_TRUE(r.x.empty());
      }
    }
    for (const char* name : {"OA", "B-BB"}) {
      SCOPED_TRACE(name);
      algorithm a(name);
      session s;
      ASSERT_EQ(testqp::load(s.p, in.q), 0) << testlp::last_error(s.p);
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      if (!std::isfinite(right)) {
        EXPECT_EQ(iattr(s.p, 1011), 5);
        continue;
      }
      EXPECT_EQ(iattr(s.p, 1011), 6);
      EXPECT_NEAR(dattr(s.p, 2003), right, 1e-6 * (1 + std::fabs(right)));
      double x[kInts + 1];
      ASSERT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
      for (int i = 0; i < kInts; ++i) EXPECT_EQ(x[i], std::round(x[i]));
    }
  }
  // The table has both kinds.
  EXPECT_GT(infeasible, 0);
  EXPECT_LT(infeasible, 12);
}

}  // namespace
