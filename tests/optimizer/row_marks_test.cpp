// Indicator and delayed rows: stored with the model and checked; delayed
// rows out of the search until a solution breaks them.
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

// Delayed rows are out of the first search and come back when a solution
// breaks them: the optimum is the one with every row, no reported point
// breaks a delayed row, and the log tells that they were added, with cuts
// and heuristics on or off.
TEST(RowMarks, DelayedRowsAreAddedWhenBroken) {
  for (unsigned seed : {1u, 2u, 3u, 10u})
    for (int strategy : {-1, 0}) {
      SCOPED_TRACE(std::to_string(seed) + (strategy ? " default" : " cuts and heuristics off"));
      testlp::dense d = testlp::knapsack(25, 6, seed);
      session plain;
      ASSERT_EQ(testlp::load(plain.p, d), 0);
      ASSERT_EQ(XPRSmipoptimize(plain.p, ""), 0);
      ASSERT_EQ(testlp::iattr(plain.p, 1011), 6);

      session s;
      ASSERT_EQ(testlp::load(s.p, d), 0);
      if (strategy == 0) {
        ASSERT_EQ(XPRSsetintcontrol(s.p, 8138, 0), 0);
        ASSERT_EQ(XPRSsetintcontrol(s.p, 8427, 0), 0);
      }
      std::string log;
      ASSERT_EQ(XPRSsetintcontrol(s.p, 8035, 1), 0);
      XPRSaddcbmessage(
          s.p,
          [](XPRSprob, void* data, const char* msg, int len, int) {
            if (msg) static_cast<std::string*>(data)->append(msg, len).append("\n");
          },
          &log, 0);
      const int rows[] = {0, 2, 4, 5};
      ASSERT_EQ(XPRSloaddelayedrows(s.p, 4, rows), 0);
      ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
      ASSERT_EQ(testlp::iattr(s.p, 1011), 6);
      EXPECT_NEAR(testlp::dattr(s.p, 2003), testlp::dattr(plain.p, 2003), 1e-6);
      std::vector<double> x(25), slack(6);
      ASSERT_EQ(XPRSgetmipsol(s.p, x.data(), slack.data()), 0);
      for (int i = 0; i < 6; ++i) EXPECT_GE(slack[i], -1e-6) << "row " << i;
      EXPECT_NE(log.find("broken by the solution are added"), std::string::npos);
    }
}

// With every row delayed the first search has none: its solution takes every
// column at its bound, and the rows it breaks come back.
TEST(RowMarks, KnapsackWithEveryRowDelayed) {
  session s;
  ASSERT_EQ(testlp::load(s.p, knapsack3()), 0);
  ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
  const int rows[] = {0, 0, 1, 2};
  ASSERT_EQ(XPRSloaddelayedrows(s.p, 4, rows), 0);
  EXPECT_EQ(s.p->m.delayed_rows, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_EQ(testlp::iattr(s.p, 1011), 6);
  EXPECT_NEAR(testlp::dattr(s.p, 2003), 13, 1e-9);
  double x[3], slack[3];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  for (double v : slack) EXPECT_GE(v, -1e-9);
  // The relaxation alone has them as ordinary rows.
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(testlp::iattr(s.p, 1010), 1);
  double lx[3], lslack[3];
  ASSERT_EQ(XPRSgetlpsol(s.p, lx, lslack, nullptr, nullptr), 0);
  for (double v : lslack) EXPECT_GE(v, -1e-9);
}

}  // namespace
