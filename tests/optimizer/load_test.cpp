// Loading through the C calls: refusals leave the previous problem intact,
// added rows follow the loaded ones, bounds and the nonzero limit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

// min -x - y s.t. x + 2y <= 4, 3x + y <= 6: optimum -2.8
testlp::dense good() { return {{-1, -1}, {{1, 2}, {3, 1}}, "LL", {4, 6}, {}, {}, {}, ""}; }

// The arguments of one XPRSloadlp64 call that has to fail. An empty vector is passed as a null
// pointer, which is how a case leaves an array out. The name in what also becomes the test's name,
// so it must be unique and made of letters, digits and underscores.
struct bad_case {
  const char* what;
  const char* expect;  // part of the error text
  int ncols, nrows;
  const char* rowtype;
  std::vector<double> rhs, range;
  std::vector<XPRSint64> start;
  std::vector<int> rowind;
  std::vector<double> val;
};

class BadLoad : public ::testing::TestWithParam<bad_case> {};

// A good problem is loaded first, then the bad one over it. The good one has two rows and the bad
// ones have one, so a load that got halfway would show in the row count. Solving again shows that
// the coefficients survived as well: both rows are tight at x = 1.6, y = 1.2, which gives -2.8.
TEST_P(BadLoad, IsRefusedAndChangesNothing) {
  const bad_case& c = GetParam();
  session s;
  ASSERT_EQ(testlp::load(s.p, good()), 0);
  // At least one element each, because the negative column count of one case would turn into a
  // huge vector size.
  std::vector<double> obj(c.ncols > 0 ? c.ncols : 1, 1.0), lb(obj.size(), 0.0),
      ub(obj.size(), 10.0);
  int rc =
      XPRSloadlp64(s.p, "bad", c.ncols, c.nrows, c.rowtype, c.rhs.empty() ? nullptr : c.rhs.data(),
                   c.range.empty() ? nullptr : c.range.data(), obj.data(),
                   c.start.empty() ? nullptr : c.start.data(), nullptr,
                   c.rowind.empty() ? nullptr : c.rowind.data(),
                   c.val.empty() ? nullptr : c.val.data(), lb.data(), ub.data());
  EXPECT_NE(rc, 0);
  // The text is compared as well as the return code, so that a case cannot pass by being refused
  // for some other reason.
  EXPECT_NE(testlp::last_error(s.p).find(c.expect), std::string::npos) << testlp::last_error(s.p);
  EXPECT_EQ(iattr(s.p, 1001), 2) << "the previous problem stays loaded";
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_NEAR(dattr(s.p, 2001), -2.8, 1e-9);
}

// The values are positional: name, expected text, columns, rows, row types, right-hand sides,
// ranges, column starts, row numbers, coefficients. The cases missing_matrix and too_many_nonzeros
// both leave out the matrix arrays and differ in the last start, 1 against 2^31, so the limit has
// to be tested before the missing arrays for the second text to appear. In range_above_infinity
// the upper limit 1e40 restricts nothing, but the lower one, 1e40 - 1e38 = 9.9e39, can never be
// reached.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadLoad,
    ::testing::Values(
        bad_case{"row_out_of_range", "row 5 out of range", 1, 1, "L", {1}, {}, {0, 1}, {5}, {1.0}},
        bad_case{"unknown_row_type", "unknown type 'X'", 1, 1, "X", {1}, {}, {0, 1}, {0}, {1.0}},
        bad_case{"negative_range",
                 "negative or undefined range",
                 1,
                 1,
                 "R",
                 {1},
                 {-2},
                 {0, 1},
                 {0},
                 {1.0}},
        bad_case{"range_missing", "no ranges", 1, 1, "R", {1}, {}, {0, 1}, {0}, {1.0}},
        bad_case{"undefined_coefficient",
                 "undefined coefficient",
                 1,
                 1,
                 "L",
                 {1},
                 {},
                 {0, 1},
                 {0},
                 {std::nan("")}},
        bad_case{
            "decreasing_starts", "inconsistent starts", 2, 1, "L", {1}, {}, {0, 1, 0}, {0}, {1.0}},
        bad_case{"missing_matrix",
                 "row numbers and values are required",
                 1,
                 1,
                 "L",
                 {1},
                 {},
                 {0, 1},
                 {},
                 {}},
        bad_case{
            "negative_columns", "negative number of columns", -1, 1, "L", {1}, {}, {0}, {}, {}},
        // more nonzeros than 32-bit indices hold: refused before the arrays are read
        bad_case{"too_many_nonzeros",
                 "exceed the engines' limit",
                 1,
                 1,
                 "L",
                 {1},
                 {},
                 {0, XPRSint64{INT_MAX} + 1},
                 {},
                 {}},
        // magnitudes of 1e20 and more are the engines' infinity
        bad_case{"coefficient_1e20",
                 "coefficient 1e+20, beyond the engines' infinity",
                 1,
                 1,
                 "L",
                 {1},
                 {},
                 {0, 1},
                 {0},
                 {1e20}},
        bad_case{"coefficient_minus_1e25",
                 "coefficient -1e+25",
                 1,
                 1,
                 "L",
                 {1},
                 {},
                 {0, 1},
                 {0},
                 {-1e25}},
        bad_case{"g_row_at_infinity",
                 "row 0 needs an activity of at least 1e+20",
                 1,
                 1,
                 "G",
                 {1e20},
                 {},
                 {0, 1},
                 {0},
                 {1.0}},
        bad_case{"e_row_at_minus_infinity",
                 "row 0 needs an activity of at most -1e+30",
                 1,
                 1,
                 "E",
                 {-1e30},
                 {},
                 {0, 1},
                 {0},
                 {1.0}},
        bad_case{"range_above_infinity",
                 "row 0 needs an activity of at least",
                 1,
                 1,
                 "R",
                 {1e40},
                 {1e38},
                 {0, 1},
                 {0},
                 {1.0}}),
    [](const auto& info) { return std::string(info.param.what); });

// Beyond 1e20 a right-hand side is no limit; an objective coefficient or a
// fixed value of that size is refused, also in added rows.
TEST(Load, ValuesAtTheEnginesInfinity) {
  session s;
  testlp::dense d = good();
  d.rhs = {4, 1e100};  // 3x + y <= 1e100: no restriction
  ASSERT_EQ(testlp::load(s.p, d), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_NEAR(dattr(s.p, 2001), -4, 1e-9) << "x = 4 without the second row";
  d = good();
  // Exactly at the limit: 1e20 itself is already refused, not just what lies above it.
  d.obj[1] = -1e20;
  EXPECT_NE(testlp::load(s.p, d), 0);
  EXPECT_NE(testlp::last_error(s.p).find("column 1 has an objective coefficient -1e+20"),
            std::string::npos)
      << testlp::last_error(s.p);
  d = good();
  d.lb = {0, 1e20};  // a column fixed beyond infinity, as an objective constant of 1e20 would be
  d.ub = {10, 1e20};
  EXPECT_NE(testlp::load(s.p, d), 0);
  EXPECT_NE(testlp::last_error(s.p).find("column 1 has no finite value"), std::string::npos)
      << testlp::last_error(s.p);
  // The refused loads left the problem with the right-hand side 1e100 in place, whose optimum is
  // -4. Loading good() again gives the checks after the refused row their usual 2 rows and -2.8.
  ASSERT_EQ(testlp::load(s.p, good()), 0);
  char type[] = {'L'};
  double rhs[] = {1}, val[] = {3e20};
  // A single start is enough for one row: the nonzero count in the call says where it ends.
  int start[] = {0}, col[] = {0};
  EXPECT_NE(XPRSaddrows(s.p, 1, 1, type, rhs, nullptr, start, col, val), 0);
  EXPECT_EQ(iattr(s.p, 1001), 2);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_NEAR(dattr(s.p, 2001), -2.8, 1e-9);
}

TEST(Load, AddedRowsFollowTheLoadedOnes) {
  session s;
  ASSERT_EQ(testlp::load(s.p, good()), 0);
  // x <= 1 as row 2, then an added row with a bad column changes nothing
  char type[] = {'L'};
  double rhs[] = {1};
  int start[] = {0}, col[] = {0}, badcol[] = {9};
  // The bad and the good call differ in the column array alone, so the refusal can only be due to
  // column 9.
  double val[] = {1};
  EXPECT_NE(XPRSaddrows(s.p, 1, 1, type, rhs, nullptr, start, badcol, val), 0);
  EXPECT_EQ(iattr(s.p, 1001), 2);
  ASSERT_EQ(XPRSaddrows(s.p, 1, 1, type, rhs, nullptr, start, col, val), 0);
  EXPECT_EQ(iattr(s.p, 1001), 3);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_NEAR(dattr(s.p, 2001), -2.5, 1e-9);  // x = 1, y = 1.5
  double slack[3], dual[3];
  ASSERT_EQ(XPRSgetlpsol(s.p, nullptr, slack, dual, nullptr), 0);
  // Slack is right-hand side minus activity: row 2 gives 1 - 1 = 0 and row 1 gives 6 - (3 + 1.5) =
  // 1.5. Index 2 being the added row is what shows that it was appended and not put in front.
  EXPECT_NEAR(slack[2], 0, 1e-9);
  EXPECT_NEAR(slack[1], 1.5, 1e-9);
}

// Rows are added one way and read back the other: the matrix is queried by columns, so the new
// row's entry has to turn up inside column 1, after the entries 2 and 1 that were loaded.
TEST(Load, QueriesSeeAddedRows) {
  session s;
  ASSERT_EQ(testlp::load(s.p, good()), 0);
  char type[] = {'G'};
  double rhs[] = {0}, val[] = {5};
  int start[] = {0}, col[] = {1};
  ASSERT_EQ(XPRSaddrows(s.p, 1, 1, type, rhs, nullptr, start, col, val), 0);
  char types[3];
  ASSERT_EQ(XPRSgetrowtype(s.p, types, 0, 2), 0);
  EXPECT_EQ(std::string(types, 3), "LLG");
  XPRSint64 cstart[2], nels = 0;
  int rows[3];
  double vals[3];
  // With null arrays and room for 0 entries the call only reports the count, so a caller can size
  // its arrays before asking again. The same null arrays do not make it fail, whereas real arrays
  // with room for 2 of the 3 entries do.
  ASSERT_EQ(XPRSgetcols(s.p, nullptr, nullptr, nullptr, 0, &nels, 1, 1), 0);
  EXPECT_EQ(nels, 3);
  ASSERT_EQ(XPRSgetcols(s.p, cstart, rows, vals, 3, &nels, 1, 1), 0);
  EXPECT_EQ(rows[2], 2);
  EXPECT_EQ(vals[2], 5);
  EXPECT_NE(XPRSgetcols(s.p, cstart, rows, vals, 2, &nels, 1, 1), 0) << "arrays too small";
  // The last row is 2, so a range that ends at 3 is refused whole and not cut short.
  EXPECT_NE(XPRSgetrowtype(s.p, types, 0, 3), 0);
}

TEST(Load, BranchingHintsAreChecked) {
  session s;
  ASSERT_EQ(testlp::load(s.p, testlp::knapsack(3, 1, 3)), 0);
  // Column 3 is the first index past the three columns. Each refused call has one bad array, and
  // the last call uses the same cols and prio as the others to show that these are accepted.
  int cols[] = {0}, prio[] = {1}, bad_prio[] = {-1}, bad_col[] = {3};
  char bad_dir[] = {'X'};
  EXPECT_NE(XPRSloaddirs(s.p, 1, bad_col, prio, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(XPRSloaddirs(s.p, 1, cols, bad_prio, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(XPRSloaddirs(s.p, 1, cols, nullptr, bad_dir, nullptr, nullptr), 0);
  EXPECT_EQ(XPRSloaddirs(s.p, 1, cols, prio, nullptr, nullptr, nullptr), 0);
}

// Priorities and preferred directions change the order of the search (its
// node count, with cuts and heuristics off so that branching does all the
// work), never its answer.
TEST(Load, BranchingHintsSteerTheSearch) {
  // The problem must be large enough to branch on: on a tiny one, opposite hints could end with
  // equal node counts and the comparisons at the end would fail.
  const int n = 30;
  // One way of steering the search. With neither priority flag set no priorities are passed, and a
  // dir of 0 means no directions.
  struct hints {
    const char* what;
    bool prio_up, prio_down;
    char dir;
  };
  const hints cases[] = {{"none", false, false, 0},
                         {"up", false, false, 'U'},
                         {"down", false, false, 'D'},
                         {"first columns first", true, false, 0},
                         {"last columns first", false, true, 0}};
  std::vector<double> obj;
  std::vector<int> nodes;
  for (const hints& h : cases) {
    session s;
    ASSERT_EQ(testlp::load(s.p, testlp::knapsack(n, 5, 3)), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8138, 0), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8427, 0), 0);
    std::vector<int> cols, prio;
    for (int j = 0; j < n; ++j) {
      cols.push_back(j);
      // The smaller number is branched on first. With prio_up column 0 gets 0 and column 29 gets
      // 29; otherwise column 0 gets 30 and column 29 gets 1. The cases without priorities fill
      // this too but pass null below.
      prio.push_back(h.prio_up ? j : n - j);
    }
    std::vector<char> dirs(n, h.dir);
    ASSERT_EQ(XPRSloaddirs(s.p, n, cols.data(), h.prio_up || h.prio_down ? prio.data() : nullptr,
                           h.dir ? dirs.data() : nullptr, nullptr, nullptr),
              0);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6) << h.what;
    obj.push_back(dattr(s.p, 2003));
    nodes.push_back(iattr(s.p, 1013));
  }
  // Both vectors follow the order of cases, so a case inserted before the end shifts the fixed
  // indices below. The run without hints, at index 0, is the reference for the objective only; its
  // node count is not compared.
  for (double v : obj) EXPECT_NEAR(v, obj[0], 1e-6);
  EXPECT_NE(nodes[1], nodes[2]) << "up and down";
  EXPECT_NE(nodes[3], nodes[4]) << "priorities";
}

// A row named twice in one column is one entry with the sum; with lengths,
// what lies between the columns is never read.
TEST(Load, RepeatedEntriesAreSummedAndGapsSkipped) {
  session s;
  // Column 0 has rows 0, 1, 0 (1 + 1 in row 0); index 3 is a gap holding a
  // row out of range; column 1 has row 1. min -x - y s.t. 2x <= 4, x + y <= 3.
  std::vector<XPRSint64> start{0, 4};
  // As the lengths say where each column ends, start needs no closing entry: column 0 covers the
  // indices 0 to 2 and column 1 covers index 4 alone.
  std::vector<int> len{3, 1}, rows{0, 1, 0, 99, 1};
  std::vector<double> vals{1, 1, 1, 777, 1}, obj{-1, -1}, lb{0, 0}, ub{inf, inf}, rhs{4, 3};
  ASSERT_EQ(XPRSloadlp64(s.p, "merge", 2, 2, "LL", rhs.data(), nullptr, obj.data(), start.data(),
                         len.data(), rows.data(), vals.data(), lb.data(), ub.data()),
            0)
      << testlp::last_error(s.p);
  XPRSint64 got_start[3], nels = 0;
  // There is room for one entry more than expected, so a repeat that was not merged would show up
  // as a count of 4 and not as a refusal for lack of space.
  int got_rows[4];
  double got_vals[4];
  ASSERT_EQ(XPRSgetcols(s.p, got_start, got_rows, got_vals, 4, &nels, 0, 1), 0);
  ASSERT_EQ(nels, 3);
  EXPECT_EQ(std::vector<int>(got_rows, got_rows + 3), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(std::vector<double>(got_vals, got_vals + 3), (std::vector<double>{2, 1, 1}));
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  // Row 1 alone sets this value, at any point of x + y = 3 with x up to 2. The summed coefficient
  // is therefore proved by the query above, and the solve shows that the merged matrix is usable.
  EXPECT_NEAR(dattr(s.p, 2001), -3, 1e-9);
}

TEST(Load, LargeBoundsCountAsInfinite) {
  // 1e20 is the edge and already counts as infinite. Taken as a real bound it would cap x, and the
  // solve would end with an optimum near -1e20 instead of the unbounded status.
  for (double big : {inf, 1e20, 1e30}) {
    session s;
    // min -x s.t. x - y <= 1 with y <= big: unbounded when big is infinite
    ASSERT_EQ(testlp::load(s.p, {{-1, 0}, {{1, -1}}, "L", {1}, {}, {0, 0}, {big, big}, ""}), 0);
    // An unbounded problem is a result and not an error: the call returns 0 and the status
    // attribute carries the outcome.
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1010), 5) << big;
  }
}

TEST(Load, QuadraticDataIsKept) {
  session s;
  char type[] = {'G'};
  // The objective takes half of x'Qx, so the diagonal entries of 2 stand for x^2 + y^2. The
  // minimum is at x = y = 0.5, where 0.25 + 0.25 = 0.5; without the half it would be 1.
  double rhs[] = {1}, obj[] = {0, 0}, lb[] = {0, 0}, ub[] = {inf, inf}, val[] = {1, 1},
         qv[] = {2, 2};
  XPRSint64 start[] = {0, 1, 2};
  int row[] = {0, 0}, q[] = {0, 1};
  ASSERT_EQ(XPRSloadqp64(s.p, "qp", 2, 1, type, rhs, nullptr, obj, start, nullptr, row, val, lb, ub,
                         2, q, q, qv),
            0);
  EXPECT_EQ(iattr(s.p, 1018), 2);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);  // min x^2 + y^2 with x + y >= 1
  EXPECT_NEAR(testlp::dattr(s.p, 2001), 0.5, 1e-7);
  // Only the second column index of the second entry is wrong, so both index arrays have to be
  // checked over their full length.
  int badq[] = {0, 5};
  EXPECT_NE(XPRSloadqp64(s.p, "qp", 2, 1, type, rhs, nullptr, obj, start, nullptr, row, val, lb, ub,
                         2, q, badq, qv),
            0);
}

// No good problem is loaded first here, unlike in the tests above, because the last check needs a
// session in which every load was refused.
TEST(Load, MipRefusals) {
  session s;
  testlp::dense d = good();
  // The matrix of good() written out by columns: its rows {1, 2} and {3, 1} become 1, 3 for column
  // 0 and 2, 1 for column 1.
  std::vector<XPRSint64> start{0, 2, 4};
  std::vector<int> rowind{0, 1, 0, 1};
  std::vector<double> val{1, 3, 2, 1}, lb{0, 0}, ub{inf, inf};
  char coltype[] = {'S'};
  int entind[] = {0}, badind[] = {3};
  char it[] = {'I'};
  EXPECT_NE(XPRSloadmip64(s.p, "m", 2, 2, d.rowtype.data(), d.rhs.data(), nullptr, d.obj.data(),
                          start.data(), nullptr, rowind.data(), val.data(), lb.data(), ub.data(), 1,
                          0, coltype, entind, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_NE(testlp::last_error(s.p).find("'S'"), std::string::npos);
  // The type is now a valid 'I', so what is left to refuse is its column, 3 in a problem with two.
  EXPECT_NE(XPRSloadmip64(s.p, "m", 2, 2, d.rowtype.data(), d.rhs.data(), nullptr, d.obj.data(),
                          start.data(), nullptr, rowind.data(), val.data(), lb.data(), ub.data(), 1,
                          0, it, badind, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_NE(testlp::last_error(s.p).find("column 3 out of range"), std::string::npos);
  // The sense 0 is neither minimize nor maximize.
  EXPECT_NE(XPRSchgobjsense(s.p, 0), 0);
  EXPECT_NE(XPRSlpoptimize(s.p, ""), 0) << "nothing was loaded";
}

}  // namespace
