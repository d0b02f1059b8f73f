// Indicator rows on the mixed-integer path: the written-out form, answers
// against enumeration of the indicator columns, and reported points that
// keep every active row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "optimizer/indicator_form.h"
#include "optimizer/problem.h"
#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

const double inf = std::numeric_limits<double>::infinity();

struct indicator {
  std::vector<double> a;  // dense over the columns
  char type;
  double rhs;
  int col, comp;
  double range = 0;
};

struct ind_problem {
  testlp::dense base;
  std::vector<indicator> rows;
  int sense = 1;
  bool in_load = false;  // the indicator rows among the loaded rows, not added
};

int load(XPRSprob p, const ind_problem& q) {
  testlp::dense d = q.base;
  if (q.in_load) {
    d.range.resize(d.rows.size(), 0.0);
    for (const indicator& r : q.rows) {
      d.rows.push_back(r.a);
      d.rowtype += r.type;
      d.rhs.push_back(r.rhs);
      d.range.push_back(r.range);
    }
  }
  if (int rc = testlp::load(p, d)) return rc;
  if (q.sense < 0 && XPRSchgobjsense(p, XPRS_OBJ_MAXIMIZE)) return 1;
  const int first = static_cast<int>(q.base.rows.size());
  std::vector<int> rows, cols, comps;
  for (std::size_t k = 0; k < q.rows.size(); ++k) {
    const indicator& r = q.rows[k];
    std::vector<int> idx;
    std::vector<double> val;
    for (std::size_t j = 0; j < r.a.size(); ++j)
      if (r.a[j] != 0) idx.push_back(static_cast<int>(j)), val.push_back(r.a[j]);
    const int start[] = {0, static_cast<int>(idx.size())};
    if (!q.in_load &&
        XPRSaddrows(p, 1, start[1], &r.type, &r.rhs, &r.range, start, idx.data(), val.data()))
      return 1;
    rows.push_back(first + static_cast<int>(k));
    cols.push_back(r.col);
    comps.push_back(r.comp);
  }
  return XPRSsetindicators(p, static_cast<int>(rows.size()), rows.data(), cols.data(),
                           comps.data());
}

struct answer {
  int mipstatus = 0;
  double obj = 0;
  std::vector<double> x;
};

answer solve(const ind_problem& q, const char* flags = "") {
  session s;
  answer a;
  EXPECT_EQ(load(s.p, q), 0) << testlp::last_error(s.p);
  EXPECT_EQ(XPRSmipoptimize(s.p, flags), 0) << testlp::last_error(s.p);
  a.mipstatus = iattr(s.p, 1011);
  a.x.assign(q.base.obj.size(), 0.0);
  if (a.mipstatus == 6 || a.mipstatus == 4) {
    a.obj = dattr(s.p, 2003);
    EXPECT_EQ(XPRSgetmipsol(s.p, a.x.data(), nullptr), 0);
  }
  return a;
}

// The optimum over every value of the indicator columns, each fixed, with
// the rows that apply there as ordinary rows.
answer enumerate(const ind_problem& q) {
  std::vector<int> bins;
  for (const indicator& r : q.rows)
    if (std::find(bins.begin(), bins.end(), r.col) == bins.end()) bins.push_back(r.col);
  answer best;
  best.mipstatus = 5;
  for (unsigned mask = 0; mask < (1u << bins.size()); ++mask) {
    testlp::dense d = q.base;
    const std::size_t n = d.obj.size();
    if (d.lb.empty()) d.lb.assign(n, 0.0);
    if (d.ub.empty()) d.ub.assign(n, inf);
    if (d.range.empty()) d.range.assign(d.rows.size(), 0.0);
    for (std::size_t t = 0; t < bins.size(); ++t) d.lb[bins[t]] = d.ub[bins[t]] = (mask >> t) & 1;
    for (const indicator& r : q.rows) {
      bool active = d.lb[r.col] == (r.comp == 1 ? 1 : 0);
      d.rows.push_back(r.a);
      d.rowtype += active ? r.type : 'N';
      d.rhs.push_back(r.rhs);
      d.range.push_back(r.range);
    }
    session s;
    EXPECT_EQ(testlp::load(s.p, d), 0);
    if (q.sense < 0) XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE);
    EXPECT_EQ(XPRSmipoptimize(s.p, ""), 0);
    if (iattr(s.p, 1011) != 6) continue;
    double obj = dattr(s.p, 2003);
    if (best.mipstatus != 6 || q.sense * obj < q.sense * best.obj) {
      best.mipstatus = 6;
      best.obj = obj;
      best.x.assign(n, 0.0);
      XPRSgetmipsol(s.p, best.x.data(), nullptr);
    }
  }
  return best;
}

// Every active indicator row holds at x.
void expect_rows_hold(const ind_problem& q, const std::vector<double>& x) {
  for (std::size_t k = 0; k < q.rows.size(); ++k) {
    const indicator& r = q.rows[k];
    if ((x[r.col] >= 0.5) != (r.comp == 1)) continue;
    double act = 0;
    for (std::size_t j = 0; j < r.a.size(); ++j) act += r.a[j] * x[j];
    const double tol = 1e-6 * std::fmax(1, std::fabs(r.rhs));
    if (r.type != 'G') {
      EXPECT_LE(act, r.rhs + tol) << "indicator row " << k;
    }
    if (r.type != 'L') {
      EXPECT_GE(act, r.rhs - r.range - tol) << "indicator row " << k;
    }
  }
}

// Columns x, y, b: maximize 2x + y + bonus for b's active value over
// x + y <= 10, x <= 10 and y >= -5 as rows, b binary. Without the row: 20 at
// (10, 0); a bonus of 8 pays for the row, one of 2 does not.
ind_problem two_columns(char type, int comp, bool free_bounds, double big = 10, double bonus = 8) {
  ind_problem q;
  q.sense = -1;
  q.base.obj = {2, 1, comp == 1 ? bonus : -bonus};
  q.base.rows = {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}};
  q.base.rowtype = "LLG";
  q.base.rhs = {10, 10, -5};
  q.base.lb = {0, free_bounds ? -inf : 0, 0};
  q.base.ub = {free_bounds ? inf : big, big, 1};
  q.base.coltype = "CCB";
  // L: x - y <= 1 gives 15.5 at (5.5, 4.5); G: y >= 7 and E: x = 3 give 13.
  std::vector<double> a = type == 'L'   ? std::vector<double>{1, -1, 0}
                          : type == 'G' ? std::vector<double>{0, 1, 0}
                                        : std::vector<double>{1, 0, 0};
  q.rows.push_back({a, type, type == 'L' ? 1.0 : type == 'G' ? 7.0 : 3.0, 2, comp});
  return q;
}

TEST(Indicators, EnforcedInBothDirectionsForEveryRowType) {
  for (char type : {'L', 'G', 'E'})
    for (int comp : {1, -1})
      for (bool free_bounds : {false, true})
        for (double bonus : {8, 2}) {
          SCOPED_TRACE(std::string(1, type) + (comp == 1 ? " when 1" : " when 0") +
                       (free_bounds ? ", infinite bounds" : ", finite bounds") + ", bonus " +
                       std::to_string(bonus));
          ind_problem q = two_columns(type, comp, free_bounds, 10, bonus);
          answer a = solve(q);
          ASSERT_EQ(a.mipstatus, 6);
          // The row costs 4.5 (L) or 7 (G, E) of the 20.
          double with_row = (type == 'L' ? 15.5 : 13) + (comp == 1 ? bonus : 0);
          double without = 20 - (comp == 1 ? 0 : bonus);
          bool active = with_row > without;
          EXPECT_NEAR(a.obj, active ? with_row : without, 1e-6);
          EXPECT_NEAR(a.x[2], active == (comp == 1) ? 1 : 0, 1e-6);
          expect_rows_hold(q, a.x);
          answer e = enumerate(q);
          ASSERT_EQ(e.mipstatus, 6);
          EXPECT_NEAR(a.obj, e.obj, 1e-6);
        }
}

TEST(Indicators, BigMOnlyWhereBoundsMakeItExact) {
  const struct {
    const char* what;
    bool free_bounds;
    double big;
    int bigm, sets;
  } cases[] = {
      {"finite bounds", false, 10, 1, 0},
      {"an infinite bound", true, 10, 0, 1},
      {"bounds so wide that the integer tolerance would open the row", false, 1e9, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session s;
    ind_problem q = two_columns('L', -1, c.free_bounds, c.big);
    ASSERT_EQ(load(s.p, q), 0);
    opt::indicator_form f;
    std::string why;
    ASSERT_TRUE(opt::build_indicator_form(s.p->m, f, why)) << why;
    EXPECT_EQ(f.bigm_sides, c.bigm);
    EXPECT_EQ(f.set_sides, c.sets);
    answer a = solve(q);
    ASSERT_EQ(a.mipstatus, 6);
    EXPECT_NEAR(a.obj, 15.5, 1e-6);
    expect_rows_hold(q, a.x);
  }
}

// An equality indicator row splits into two sides, each in its own form:
// x - y = 1 with x bounded (its upper side a big-M row) and y free below
// (its lower side needs the set).
TEST(Indicators, EqualitySidesTakeTheirOwnForms) {
  ind_problem q = two_columns('L', 1, false);
  q.base.lb[1] = -inf;
  q.rows[0].type = 'E';
  session s;
  ASSERT_EQ(load(s.p, q), 0);
  opt::indicator_form f;
  std::string why;
  ASSERT_TRUE(opt::build_indicator_form(s.p->m, f, why)) << why;
  EXPECT_EQ(f.bigm_sides, 1);
  EXPECT_EQ(f.set_sides, 1);
  // The slack, and the magnitude of b that stands for it in the set (an
  // integer member) with its two rows; the second side.
  EXPECT_EQ(f.m.ncols, 3 + 2);
  EXPECT_EQ(f.m.nrows, 4 + 1 + 2);
  answer a = solve(q);
  ASSERT_EQ(a.mipstatus, 6);
  EXPECT_NEAR(a.obj, 15.5 + 8, 1e-6);
  expect_rows_hold(q, a.x);
  EXPECT_NEAR(enumerate(q).obj, a.obj, 1e-6);
}

// Random problems with several indicators sharing columns, in both
// directions and of every type, added or loaded, against enumeration of the
// indicator columns.
ind_problem random_problem(unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> coef(-4, 6), pick(0, 2);
  const int nx = 4, nb = 3, n = nx + nb;
  ind_problem q;
  q.sense = seed % 2 ? -1 : 1;
  q.in_load = seed % 4 >= 2;
  for (int j = 0; j < n; ++j)
    q.base.obj.push_back(j < nx ? -q.sense * (1 + coef(gen) % 3) : q.sense * coef(gen));
  q.base.lb.assign(n, 0.0);
  q.base.ub.assign(n, 1.0);
  for (int j = 0; j < nx; ++j) q.base.ub[j] = seed % 3 == 0 ? inf : 4 + j;
  q.base.rows.push_back(std::vector<double>(n, 0.0));
  for (int j = 0; j < nx; ++j) q.base.rows[0][j] = 1;
  q.base.rowtype = "L";
  q.base.rhs = {12};
  q.base.coltype = std::string(nx, 'C') + std::string(nb, 'B');
  for (int k = 0; k < 5; ++k) {
    indicator r;
    r.a.assign(n, 0.0);
    for (int j = 0; j < nx; ++j) r.a[j] = coef(gen) % 3;
    r.type = "LGER"[pick(gen) + (k == 4)];
    r.rhs = coef(gen);
    if (r.type == 'R') r.range = 2;
    r.col = nx + k % nb;
    r.comp = pick(gen) == 0 ? -1 : 1;
    q.rows.push_back(r);
  }
  return q;
}

TEST(Indicators, RandomProblemsAgreeWithEnumeration) {
  int feasible = 0;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ind_problem q = random_problem(seed);
    answer e = enumerate(q), a = solve(q);
    ASSERT_EQ(a.mipstatus, e.mipstatus);
    if (e.mipstatus != 6) continue;
    ++feasible;
    EXPECT_NEAR(a.obj, e.obj, 1e-6 * (1 + std::fabs(e.obj)));
    expect_rows_hold(q, a.x);
  }
  EXPECT_GE(feasible, 12);  // the generator must not make the test vacuous
}

TEST(Indicators, ResultsInTheOriginalColumnsAndRows) {
  ind_problem q = two_columns('G', -1, true);
  session s;
  ASSERT_EQ(load(s.p, q), 0);
  // A start that breaks the row while it is active: the search must not take it.
  const double start[] = {10, 0, 0};
  int status = -1;
  ASSERT_EQ(XPRSloadmipsol(s.p, start, &status), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  ASSERT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), 13, 1e-6);
  EXPECT_EQ(iattr(s.p, 1018), 3);
  EXPECT_EQ(iattr(s.p, 1001), 4);
  double x[3], slack[4];
  ASSERT_EQ(XPRSgetmipsol(s.p, x, slack), 0);
  EXPECT_NEAR(x[1], 7, 1e-6);
  EXPECT_NEAR(slack[3], 7 - x[1], 1e-9);  // rhs - activity of the original row
  EXPECT_NEAR(slack[0], 10 - x[0] - x[1], 1e-9);
  // The basis is the original problem's at the solution's decisions: one
  // basic variable per original row, the indicator column (fixed at 0)
  // at its lower bound, the indicator row (active) not basic.
  int rowstat[4], colstat[3];
  ASSERT_EQ(XPRSgetbasis(s.p, rowstat, colstat), 0);
  int basic = 0;
  for (int v : rowstat) basic += v == 1;
  for (int v : colstat) basic += v == 1;
  EXPECT_EQ(basic, 4);
  EXPECT_EQ(colstat[2], 0);
  EXPECT_NE(rowstat[3], 1);
  // A second solve of the same problem gives the same answer.
  ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
  EXPECT_NEAR(dattr(s.p, 2003), 13, 1e-6);
  // The relaxation alone, from a loaded basis of the original rows: its
  // solution in the original columns and rows.
  const int slack_basis[] = {1, 1, 1, 1}, at_lower[] = {0, 0, 0};
  ASSERT_EQ(XPRSloadbasis(s.p, slack_basis, at_lower), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "l"), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  EXPECT_EQ(iattr(s.p, 1011), 2);
  const opt::results& r = s.p->res;
  EXPECT_EQ(r.x.size(), 3u);
  EXPECT_EQ(r.dj.size(), 3u);
  EXPECT_EQ(r.slack.size(), 4u);
  EXPECT_EQ(r.dual.size(), 4u);
  ASSERT_EQ(XPRSgetlpsol(s.p, x, slack, nullptr, nullptr), 0);
  EXPECT_NEAR(slack[0], 10 - x[0] - x[1], 1e-9);
}

// With MIPTOL at 0.1 the relaxation's b = 0.95 counts as 1 and is taken
// as it is, while the big-M row it carries is open by 9 * 0.05: such a point
// must not be reported as an optimum that breaks the row. The search runs
// again with a tight integer tolerance and finds the optimum, b = 0.
TEST(Indicators, NoReportedPointBreaksAnActiveRow) {
  const struct {
    const char* what;
    bool escape;  // b <= 0.95 + 0.05 s, s in [0, 1] costing 100; else b <= 0.95
  } cases[] = {
      {"b = 1 is infeasible", false},
      {"b = 1 costs the escape", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ind_problem q = two_columns('L', 1, false);
    q.base.obj.push_back(-100);
    for (auto& r : q.base.rows) r.push_back(0);
    q.base.rows.push_back({0, 0, 1, c.escape ? -0.05 : 0.0});
    q.base.rowtype += 'L';
    q.base.rhs.push_back(0.95);
    q.base.lb.push_back(0);
    q.base.ub.push_back(1);
    q.base.coltype += 'C';
    q.rows[0].a.push_back(0);
    session s;
    ASSERT_EQ(load(s.p, q), 0);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, 7009, 0.1), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8035, 2), 0);
    std::vector<std::string> lines;
    XPRSaddcbmessage(
        s.p,
        [](XPRSprob, void* d, const char* msg, int, int) {
          if (msg) static_cast<std::vector<std::string>*>(d)->push_back(msg);
        },
        &lines, 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6);
    bool said = false;
    for (const auto& l : lines) said |= l.find("breaks indicator row 4") != std::string::npos;
    EXPECT_TRUE(said);
    std::vector<double> x(4);
    ASSERT_EQ(XPRSgetmipsol(s.p, x.data(), nullptr), 0);
    EXPECT_NEAR(x[2], 0, 1e-9);
    EXPECT_NEAR(dattr(s.p, 2003), 20, 1e-6);
    EXPECT_NEAR(enumerate(q).obj, 20, 1e-6);
    expect_rows_hold(q, x);
  }
}

TEST(Indicators, RefusedWhereTheyCannotBeEnforced) {
  {
    SCOPED_TRACE("the indicator column is continuous");
    ind_problem q = two_columns('L', 1, false);
    q.base.coltype = "CCC";
    session s;
    ASSERT_EQ(testlp::load(s.p, q.base), 0);
    const int start[] = {0, 1}, col[] = {0}, row[] = {3}, ind[] = {2}, one[] = {1};
    const double v[] = {1}, rhs[] = {1};
    const char type[] = {'L'};
    ASSERT_EQ(XPRSaddrows(s.p, 1, 1, type, rhs, nullptr, start, col, v), 0);
    ASSERT_EQ(XPRSsetindicators(s.p, 1, row, ind, one), 0);
    EXPECT_NE(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(testlp::last_error(s.p),
              "XPRSmipoptimize: the indicator column 2 of row 3 is not binary");
  }
  {
    SCOPED_TRACE("a linear solve cannot honour them");
    session s;
    ASSERT_EQ(load(s.p, two_columns('L', 1, false)), 0);
    EXPECT_NE(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(testlp::last_error(s.p),
              "XPRSlpoptimize: indicator rows are enforced by XPRSmipoptimize only");
  }
  {
    SCOPED_TRACE("a quadratic problem");
    session s;
    ind_problem q = two_columns('L', 1, false);
    testlp::columns c = testlp::column_form(q.base);
    const int q1[] = {0}, q2[] = {0};
    const double qv[] = {-1};
    ASSERT_EQ(
        XPRSloadmiqp64(s.p, "q", 3, 3, q.base.rowtype.data(), q.base.rhs.data(), c.range.data(),
                       q.base.obj.data(), c.start.data(), nullptr, c.rowind.data(), c.val.data(),
                       c.lb.data(), c.ub.data(), 1, q1, q2, qv, 1, 0, c.coltype.data(),
                       c.entind.data(), nullptr, nullptr, nullptr, nullptr, nullptr),
        0);
    const int row[] = {0}, ind[] = {2}, one[] = {1};
    ASSERT_EQ(XPRSsetindicators(s.p, 1, row, ind, one), 0);
    EXPECT_NE(XPRSmipoptimize(s.p, ""), 0);
    EXPECT_EQ(testlp::last_error(s.p),
              "XPRSmipoptimize: indicator rows in a quadratic problem are not supported yet");
  }
}

}  // namespace
