// Convex facility-layout MIQPs (big-M disjunctions, binary placement): the
// search's optimum against an independent disjunctive search: the tangent
// search, and Bonmin's with its default branching and another one. Node solves that failed inside such
// searches used to drop the subtree holding the optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optimizer/minlp_tuning.h"
#include "support/layout_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

struct tuning {
  opt::minlp_settings saved = opt::minlp_tuning();
  tuning(const std::string& algorithm, const std::string& selection) {
    opt::minlp_tuning().algorithm = algorithm;
    opt::minlp_tuning().variable_selection = selection;
  }
  ~tuning() { opt::minlp_tuning() = saved; }
};

// No two rectangles overlap (up to a tolerance) and all lie in the region.
bool placed(const testlayout::layout& l, const double* x, const double* y) {
  const double tol = 1e-6;
  for (int i = 0; i < l.n; ++i) {
    if (x[i] < l.w[i] / 2 - tol || x[i] > l.width - l.w[i] / 2 + tol) return false;
    if (y[i] < l.h[i] / 2 - tol || y[i] > l.height - l.h[i] / 2 + tol) return false;
    for (int j = i + 1; j < l.n; ++j) {
      bool apart = std::fabs(x[i] - x[j]) >= (l.w[i] + l.w[j]) / 2 - tol ||
                   std::fabs(y[i] - y[j]) >= (l.h[i] + l.h[j]) / 2 - tol;
      if (!apart) return false;
    }
  }
  return true;
}

TEST(MiqpLayout, OptimaAgreeWithADisjunctiveSearch) {
  struct instance {
    int n;
    unsigned seed;
    int zones;
    bool both;  // Bonmin also with the other branching (the larger ones take seconds)
    bool bonmin = true;
  };
  for (instance in : {instance{3, 1, 0, true}, instance{3, 2, 0, true}, instance{3, 2, 2, false},
                      instance{3, 4, 2, false}, instance{4, 7, 0, false},
                      // the tangents' search in Cbc's tree once lost this optimum
                      instance{5, 2, 0, false, false}}) {
    testlayout::layout l = testlayout::make_layout(in.n, in.seed, in.zones);
    double right = testlayout::layout_optimum(l);
    ASSERT_TRUE(std::isfinite(right));
    struct run {
      const char* algorithm;
      const char* selection;
    };
    for (run r :
         {run{"OA", ""}, run{"B-BB", "qp-strong-branching"}, run{"B-BB", "most-fractional"}}) {
      if ((!in.both && r.selection[0] == 'm') || (!in.bonmin && r.selection[0])) continue;
      SCOPED_TRACE("n " + std::to_string(in.n) + " seed " + std::to_string(in.seed) + " zones " +
                   std::to_string(in.zones) + " " + r.algorithm + " " + r.selection);
      tuning t(r.algorithm, r.selection[0] ? r.selection : "qp-strong-branching");
      session s;
      ASSERT_EQ(testqp::load(s.p, testlayout::layout_problem(l)), 0) << testlp::last_error(s.p);
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      EXPECT_EQ(iattr(s.p, 1011), 6);
      double found = dattr(s.p, 2003) + l.constant();
      EXPECT_NEAR(found, right, 1e-6 * (1 + std::fabs(right)));
      std::vector<double> v(l.columns());
      ASSERT_EQ(XPRSgetmipsol(s.p, v.data(), nullptr), 0);
      EXPECT_TRUE(placed(l, v.data(), v.data() + l.n));
      EXPECT_NEAR(l.cost(v.data(), v.data() + l.n), found, 1e-7 * (1 + std::fabs(found)));
    }
  }
}

}  // namespace
