// Logical constraints to indicator rows: the condition on the binary, the
// rows on either side of it, and where the walk gives up.
#include "solvers/transform/indicators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/nl_fixture.h"

namespace {

// One call of the callback. Comparison is exact and depends on the order of the columns.
struct row {
  int j, c, sense;
  std::vector<int> cols;
  std::vector<double> coefs;
  double rhs;
  bool operator==(const row&) const = default;
};

// Lets the test library print rows readably when a comparison fails.
std::ostream& operator<<(std::ostream& o, const row& r) {
  o << "{j " << r.j << " c " << r.c << " sense " << r.sense << " rhs " << r.rhs << " :";
  for (std::size_t i = 0; i < r.cols.size(); ++i) o << ' ' << r.coefs[i] << "*x" << r.cols[i];
  return o << '}';
}

struct sink {
  std::vector<row> rows;
  int fail_at = -1;  // 0-based call that fails with 7
};

int collect(void* data, int j, int c, int sense, int n, const int* cols, const double* coefs,
            double rhs) {
  auto* s = static_cast<sink*>(data);
  // The number of stored rows equals the index of the current call, since each earlier call stored
  // one. The default of -1 never matches.
  if (static_cast<int>(s->rows.size()) == s->fail_at) return 7;
  // The arrays are copied, so the stored rows do not depend on the caller's buffers after the
  // return.
  s->rows.push_back(
      {j, c, sense, std::vector<int>(cols, cols + n), std::vector<double>(coefs, coefs + n), rhs});
  return 0;
}

// b (variable 0, integer, nonlinear in constraints), x and y in [0, 10];
// each item text one logical constraint.
void read_logical(const std::vector<std::string>& lcons, const char* b_bounds = "0 0 1",
                  const std::string& defvar = "") {
  // The suffix list is shared by the fixture's users, so entries from an earlier read must not
  // leak into this one.
  nl_suffixes.clear();
  nl_dims d;
  d.n = 3, d.lcon = static_cast<int>(lcons.size()), d.nlvc = 1, d.nl_int_con = 1;
  d.cexp_con = defvar.empty() ? 0 : 1;
  // The defined variable goes ahead of the constraints that refer to it.
  std::string body = defvar + "O0 0\nn0\n";
  for (std::size_t i = 0; i < lcons.size(); ++i)
    body += "L" + std::to_string(i) + "\n" + ex(lcons[i]);
  // The bound lines follow variable order, so b_bounds applies to variable 0.
  body += std::string("b\n") + b_bounds + "\n0 0 10\n0 0 10\n";
  read_nl(d, body);
}

struct walk_case {
  const char* what;
  std::vector<std::string> lcons;
  int result;
  int err0;
  std::vector<row> rows;
};

TEST(Indicators, RowsAndConditions) {
  // Constants move to the right and repeated variables are merged. In the list case, 2x + y + 3 <=
  // 2y + 1 becomes 2x - y <= -2. In the quotient case, 2x + 3y - (-x)/4 <= 6 gives x the
  // coefficient 2.25. The expected senses are 0 for <=, 1 for >= and 2 for =.
  const walk_case cases[] = {
      {"no logical constraints", {}, 0, -5, {}},
      {"b != 1 or x + 2 <= 5", {"o20 o30 v0 n1 o23 o0 v1 n2 n5"}, 0, -5, {{0, 0, 0, {1}, {1}, 3}}},
      {"b = 0 implies x = 4 else x = 0: the else row first",
       {"o72 o24 v0 n0 o24 v1 n4 o24 v1 n0"},
       0,
       -5,
       {{0, 0, 2, {1}, {1}, 0}, {0, 1, 2, {1}, {1}, 4}}},
      {"b <= 0.5 is b = 0", {"o20 o23 v0 n0.5 o28 v1 n1"}, 0, -5, {{0, 0, 1, {1}, {1}, 1}}},
      {"constant on the left mirrors: 1 <= b",
       {"o20 o23 n1 v0 o23 v1 n1"},
       0,
       -5,
       {{0, 1, 0, {1}, {1}, 1}}},
      {"b = 1 or (x <= 1 and y >= 2)",
       {"o20 o24 v0 n1 o21 o23 v1 n1 o28 v2 n2"},
       0,
       -5,
       {{0, 1, 0, {1}, {1}, 1}, {0, 1, 1, {2}, {1}, 2}}},
      {"constant factors on either side, a quotient, a negation",
       {"o20 o30 v0 n1 o23 o1 o0 o2 n2 v1 o2 v2 n3 o3 o16 v1 n4 n6"},
       0,
       -5,
       {{0, 0, 0, {1, 2}, {2.25, 3}, 6}}},
      {"sum of a list merges repeats and constants",
       {"o20 o30 v0 n1 o23 o54 4 v1 v2 n3 v1 o54 3 v2 v2 n1"},
       0,
       -5,
       {{0, 0, 0, {1, 2}, {2, -1}, -2}}},
      {"b < 1 is no condition", {"o20 o22 v0 n1 o23 v1 n1"}, 1, 0, {}},
      {"a product of variables", {"o20 o30 v0 n1 o23 o2 v1 v2 n1"}, 1, 0, {}},
      {"condition on a continuous variable", {"o20 o30 v1 n1 o23 v2 n1"}, 1, 0, {}},
      {"the second is not an indicator; the first's row was handed over",
       {"o20 o30 v0 n1 o23 v1 n5", "o20 o28 v1 n1 o23 v2 n1"},
       1,
       1,
       {{0, 0, 0, {1}, {1}, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    read_logical(c.lcons);
    sink s;
    // The value -5 marks both slots, so the checks can tell an untouched slot from one set to 0.
    int err[2] = {-5, -5};
    EXPECT_EQ(indicator_constrs_KEL(&s, collect, err), c.result);
    // On result 1 this is the index of the logical constraint that was refused; on success the
    // mark stays.
    EXPECT_EQ(err[0], c.err0);
    EXPECT_EQ(err[1], -5);
    // Checked after refusals as well, since rows from earlier constraints have already reached the
    // callback and are not taken back.
    EXPECT_EQ(s.rows, c.rows);
  }
}

// The constraint has a form that is accepted with bounds 0 and 1. With an upper bound of 2, b != 1
// no longer means b = 0, so the walk refuses it.
TEST(Indicators, BinaryMustLieInZeroOne) {
  read_logical({"o20 o30 v0 n1 o23 v1 n5"}, "0 0 2");
  sink s;
  int err[2] = {-5, -5};
  EXPECT_EQ(indicator_constrs_KEL(&s, collect, err), 1);
  EXPECT_EQ(err[0], 0);
  EXPECT_TRUE(s.rows.empty());
}

// Substituting v3 gives x + 2y - y <= 4, so the row must be x + y <= 4, with the linear part and
// the expression of v3 merged.
TEST(Indicators, DefinedVariableWithItsLinearPart) {
  // v3 = x + 2 y (x from the linear part); b != 1 or v3 - y <= 4.
  read_logical({"o20 o30 v0 n1 o23 o1 v3 v2 n4"}, "0 0 1", "V3 1 0\n1 1\n" + ex("o2 n2 v2"));
  sink s;
  int err[2] = {-5, -5};
  EXPECT_EQ(indicator_constrs_KEL(&s, collect, err), 0);
  EXPECT_EQ(s.rows, (std::vector<row>{{0, 0, 0, {1, 2}, {1, 1}, 4}}));
}

// The conjunction yields two rows. The first is stored and the second call returns 7, which ends
// the walk with result 3 and the callback's own code in err[0].
TEST(Indicators, FailingAddStopsWithItsCode) {
  read_logical({"o20 o24 v0 n1 o21 o23 v1 n1 o28 v2 n2"});
  sink s;
  s.fail_at = 1;
  int err[2] = {-5, -5};
  EXPECT_EQ(indicator_constrs_KEL(&s, collect, err), 3);
  EXPECT_EQ(err[0], 7);
  // Must be fatal, because the next line indexes the first row.
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].cols, (std::vector<int>{1}));
}

}  // namespace
