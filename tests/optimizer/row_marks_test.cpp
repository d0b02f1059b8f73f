// Indicator and delayed rows: stored with the model, checked, and refused by
// the optimize calls until an engine honours them.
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

TEST(RowMarks, OptimizeRefusesRowsItCannotHonour) {
  for (bool indicator : {true, false}) {
    SCOPED_TRACE(indicator ? "indicator" : "delayed");
    session s;
    ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
    const int rows[] = {0, 0}, cols[] = {1}, comps[] = {1};
    ASSERT_EQ(indicator ? XPRSsetindicators(s.p, 1, rows, cols, comps)
                        : XPRSloaddelayedrows(s.p, 2, rows),
              0);
    if (!indicator) {
      EXPECT_EQ(s.p->m.delayed_rows, (std::vector<int>{0}));
    }
    const std::string want =
        indicator ? "indicator rows are not supported yet" : "delayed rows are not supported yet";
    EXPECT_NE(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(testlp::last_error(s.p), "XPRSmipoptimize: " + want);
    EXPECT_NE(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(testlp::last_error(s.p), "XPRSlpoptimize: " + want);
    // A new load starts without them.
    ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
    EXPECT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  }
}

}  // namespace
