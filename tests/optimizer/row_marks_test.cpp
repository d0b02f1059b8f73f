// Indicator and delayed rows: stored with the model and checked; delayed
// rows solved as ordinary rows.
#include <gtest/gtest.h>

#include <string>

#include "optimizer/problem.h"
#include "support/problems.h"

namespace {

using testlp::session;

// max 5x + 4y + 3z over three rows, integer columns.
testlp::dense knapsack3() {
  return {{5, 4, 3}, {{2, 3, 1}, {4, 1, 2}, {3, 4, 2}}, "LLL", {5, 11, 8}, {}, {}, {}, "III"};
}

TEST(RowMarks, IndicatorsStoredAndReplacedPerRow) {
  session s;
  ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
  const int rows[] = {1, 2, 1}, cols[] = {0, 0, 2}, comps[] = {1, -1, -1};
  ASSERT_EQ(XPRSsetindicators(s.p, 3, rows, cols, comps), 0);
  const opt::model& m = s.p->m;
  EXPECT_EQ(m.ind_row, (std::vector<int>{2, 1}));
  EXPECT_EQ(m.ind_col, (std::vector<int>{0, 2}));
  EXPECT_EQ(m.ind_comp, (std::vector<int>{-1, -1}));
  const int clear_row[] = {2}, any[] = {0}, zero[] = {0};
  ASSERT_EQ(XPRSsetindicators(s.p, 1, clear_row, any, zero), 0);
  EXPECT_EQ(m.ind_row, (std::vector<int>{1}));
}

TEST(RowMarks, BadArgumentsChangeNothing) {
  session s;
  ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
  const int row3[] = {3}, col0[] = {0}, one[] = {1}, col5[] = {5}, two[] = {2};
  EXPECT_NE(XPRSsetindicators(s.p, 1, row3, col0, one), 0);
  EXPECT_NE(XPRSsetindicators(s.p, 1, col0, col5, one), 0);
  EXPECT_NE(XPRSsetindicators(s.p, 1, col0, col0, two), 0);
  EXPECT_NE(XPRSloaddelayedrows(s.p, 1, row3), 0);
  EXPECT_TRUE(s.p->m.ind_row.empty());
  EXPECT_TRUE(s.p->m.delayed_rows.empty());
}

// Delayed rows stay ordinary rows of the matrix: the binding row 0 of the
// knapsack holds at the optimum whether or not it is marked.
TEST(RowMarks, DelayedRowsAreKeptInTheMatrix) {
  session s;
  ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
  ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
  const int rows[] = {0, 0, 2};
  ASSERT_EQ(XPRSloaddelayedrows(s.p, 3, rows), 0);
  EXPECT_EQ(s.p->m.delayed_rows, (std::vector<int>{0, 2}));
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(testlp::iattr(s.p, 1011), 6);
  EXPECT_NEAR(testlp::dattr(s.p, 2003), 13, 1e-9);
  double x[3], slack[3];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  EXPECT_GE(slack[0], -1e-9);
  EXPECT_GE(slack[2], -1e-9);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(testlp::iattr(s.p, 1010), 1);
}

}  // namespace
