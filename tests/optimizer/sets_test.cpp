// Special ordered sets whose members Cbc's own sets get wrong: members that
// can be negative, that cannot be 0, or that are integer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

// One problem of the table: minimise obj'x within the bounds and rows, with one special ordered
// set over the members. An infeasible case has mipstatus 5, and its objective is never compared.
struct set_case {
  const char* what;
  std::vector<double> obj, lb, ub;
  std::string coltype;
  std::vector<std::vector<double>> rows;  // each a'x <= last entry
  char settype;
  std::vector<int> members;  // in reference order
  int mipstatus;
  double objective;  // minimised
};

// At most one nonzero member (SOS1), or two neighbours (SOS2).
bool set_holds(const set_case& c, const std::vector<double>& x) {
  std::vector<int> nz;
  // Positions in the set are kept, not column numbers, since neighbours are judged by reference
  // order: with members {2, 0}, both nonzero, nz is {0, 1} and passes as SOS2. Values up to 1e-6
  // count as 0.
  for (std::size_t k = 0; k < c.members.size(); ++k)
    if (std::fabs(x[c.members[k]]) > 1e-6) nz.push_back(int(k));
  if (c.settype == '1') return nz.size() <= 1;
  return nz.size() <= 1 || (nz.size() == 2 && nz[1] - nz[0] == 1);
}

// The set has to bind for the expected objectives to come out. The negative neighbours would reach
// -6 with all three columns at their best bounds, but two neighbours give -2 - 2 = -4; the integer
// members would reach -6 through their row, but one alone gives -4.
TEST(Sets, MembersOfAnyBoundsAndType) {
  const set_case cases[] = {
      {"a member that must be negative", {1, 1}, {-4, -2}, {-1, 3}, "CC", {}, '1', {0, 1}, 6, -4},
      {"an integer member that must be positive",
       {-1, -1},
       {1, 0},
       {3, 5},
       "IC",
       {},
       '1',
       {0, 1},
       6,
       -3},
      {"negative neighbours",
       {1, -1, 1},
       {-2, -2, -2},
       {2, 2, 2},
       "CCC",
       {},
       '2',
       {0, 1, 2},
       6,
       -4},
      {"integer members", {-1, -1}, {0, 0}, {4, 4}, "II", {{1, 1, 6}}, '1', {0, 1}, 6, -4},
      {"two members that must be nonzero", {1, 1}, {1, 1}, {2, 2}, "CC", {}, '1', {0, 1}, 5, 0},
  };
  for (const set_case& c : cases) {
    SCOPED_TRACE(c.what);
    session s;
    const int n = int(c.obj.size()), m = int(c.rows.size());
    // Column-wise matrix: column j owns the entries from start[j] up to start[j + 1], so n + 1
    // starts are needed even without rows.
    std::vector<XPRSint64> start(n + 1, 0);
    std::vector<int> rowind;
    std::vector<double> val, rhs;
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < m; ++i)
        if (c.rows[i][j] != 0) rowind.push_back(i), val.push_back(c.rows[i][j]);
      start[j + 1] = XPRSint64(val.size());
    }
    for (const auto& r : c.rows) rhs.push_back(r.back());
    std::string rowtype(m, 'L');
    std::vector<int> entind;
    std::vector<char> coltype;
    for (int j = 0; j < n; ++j)
      if (c.coltype[j] != 'C') entind.push_back(j), coltype.push_back(c.coltype[j]);
    XPRSint64 setstart[] = {0, XPRSint64(c.members.size())};
    std::vector<double> ref;
    for (std::size_t k = 0; k < c.members.size(); ++k) ref.push_back(double(k + 1));
    ASSERT_EQ(XPRSloadmip64(s.p, "sets", n, m, rowtype.c_str(), rhs.data(), nullptr, c.obj.data(),
                            start.data(), nullptr, rowind.data(), val.data(), c.lb.data(),
                            c.ub.data(), int(entind.size()), 1, coltype.data(), entind.data(),
                            nullptr, &c.settype, setstart, c.members.data(), ref.data()),
              0)
        << testlp::last_error(s.p);
    ASSERT_EQ(XPRSmipoptimize(s.p, ""), 0);
    ASSERT_EQ(iattr(s.p, 1011), c.mipstatus);
    // The infeasible case stops here, as it has no solution to read.
    if (c.mipstatus != 6) continue;
    EXPECT_NEAR(dattr(s.p, 2003), c.objective, 1e-6);
    std::vector<double> x(n);
    ASSERT_EQ(XPRSgetmipsol(s.p, x.data(), nullptr), 0);
    EXPECT_TRUE(set_holds(c, x));
  }
}

}  // namespace
