// The calls behind rays: the unbounded variable, the pivot order, the basis
// and B^-1 agree with each other and with the loaded matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/lp_families.h"
#include "support/problems.h"

namespace {

TEST(Ray, PivotOrderBasisAndFtranDescribeOneBasis) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testlp::session s;
    const testlp::dense d = testlp::unbounded_lp(seed);
    ASSERT_EQ(testlp::load(s.p, d), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, seed % 2 ? "p" : "d"), 0);
    ASSERT_EQ(testlp::iattr(s.p, 1010), 5);
    const int R = static_cast<int>(d.rows.size()), n = static_cast<int>(d.obj.size());
    int j = -1;
    ASSERT_EQ(XPRSgetunbvec(s.p, &j), 0) << testlp::last_error(s.p);
    std::vector<int> piv(R), rstat(R), cstat(n);
    ASSERT_EQ(XPRSgetpivotorder(s.p, piv.data()), 0);
    ASSERT_EQ(XPRSgetbasis(s.p, rstat.data(), cstat.data()), 0);
    // The pivot order lists exactly the basic variables; j is not one.
    std::vector<int> basic(R + n, 0);
    for (int p : piv) {
      ASSERT_TRUE(p >= 0 && p < R + n);
      ++basic[p];
    }
    for (int i = 0; i < R; ++i) EXPECT_EQ(basic[i], rstat[i] == 1 ? 1 : 0) << "row " << i;
    for (int c = 0; c < n; ++c) EXPECT_EQ(basic[R + c], cstat[c] == 1 ? 1 : 0) << "column " << c;
    ASSERT_TRUE(j >= 0 && j < R + n);
    EXPECT_EQ(basic[j], 0);
    // B y = v for a random v, with a G row's slack column -e_i.
    std::mt19937 rng(seed);
    std::vector<double> v(R), y(R);
    for (auto& x : v) x = std::uniform_int_distribution<int>(-3, 3)(rng);
    y = v;
    ASSERT_EQ(XPRSftran(s.p, y.data()), 0);
    std::vector<double> back(R, 0.0);
    for (int k = 0; k < R; ++k) {
      int p = piv[k];
      if (p < R)
        back[p] += (d.rowtype[p] == 'G' ? -1 : 1) * y[k];
      else
        for (int i = 0; i < R; ++i) back[i] += d.rows[i][p - R] * y[k];
    }
    for (int i = 0; i < R; ++i) EXPECT_NEAR(back[i], v[i], 1e-9) << "row " << i;
  }
}

TEST(Ray, CallsNeedAnUnboundedSolve) {
  testlp::session s;
  int j = 0;
  EXPECT_NE(XPRSgetunbvec(s.p, &j), 0);
  testlp::dense d{{1, 1}, {{1, 1}}, "G", {1}, {}, {}, {}, ""};
  ASSERT_EQ(testlp::load(s.p, d), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_NE(XPRSgetunbvec(s.p, &j), 0);
  EXPECT_EQ(testlp::last_error(s.p),
            "XPRSgetunbvec: the last solve did not find the problem unbounded");
  double v[1] = {1};
  EXPECT_NE(XPRSftran(s.p, v), 0);
  int piv[1];
  EXPECT_NE(XPRSgetpivotorder(s.p, piv), 0);

  // min -x0 over x0 + x1 >= 1: unbounded; a new load forgets it.
  testlp::dense u{{-1, 0}, {{1, 1}}, "G", {1}, {}, {}, {}, ""};
  ASSERT_EQ(testlp::load(s.p, u), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, "p"), 0);
  ASSERT_EQ(XPRSgetunbvec(s.p, &j), 0);
  EXPECT_TRUE(j == 0 || j == 1);  // the row's slack or column 0
  ASSERT_EQ(testlp::load(s.p, d), 0);
  EXPECT_NE(XPRSgetunbvec(s.p, &j), 0);
}

}  // namespace
