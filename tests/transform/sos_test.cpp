// Special ordered sets from suffixes: explicit sets grouped, ordered and
// typed; generated sets with their auxiliary variables and constraints taken
// out of the problem record.
#include "solvers/transform/sos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/nl_fixture.h"

namespace {

// The name "sos" is listed twice, for variables and for constraints, and only the kind separates
// the two.
const std::vector<suf_decl> driver_sos_suffixes = {
    {"ref", nullptr, SUF_VAR | SUF_REAL, 0},
    {"sos", nullptr, SUF_VAR, 0},
    {"sos", nullptr, SUF_CON, 0},
    {"sosno", nullptr, SUF_VAR | SUF_REAL, 0},
    {"sosref", nullptr, SUF_VAR | SUF_REAL, 0},
    {"priority", nullptr, SUF_VAR, 0},
};

// Copy of one result in vectors. Set i owns the entries start[i] up to but not including start[i +
// 1] of member and weight, so start has n + 1 elements.
struct sets {
  int n = 0;
  std::vector<char> type;
  std::vector<int> start, member;
  std::vector<double> weight;
};

// Runs the conversion on the current problem and copies what it returns. With no sets it leaves
// before touching the pointers, so the vectors stay empty, as the cases expecting zero sets
// require.
sets take(int flags = 1) {
  char* t = nullptr;
  int *st = nullptr, *mem = nullptr;
  double* w = nullptr;
  sets s;
  s.n = sos_from_suffixes(flags, nullptr, &t, 0, 0, &st, &mem, &w);
  if (s.n <= 0) return s;
  s.type.assign(t, t + s.n);
  s.start.assign(st, st + s.n + 1);
  s.member.assign(mem, mem + st[s.n]);
  s.weight.assign(w, w + st[s.n]);
  // The copies above must come first, since this one call releases the whole block. With bit 1 of
  // flags clear, nothing is freed here.
  if (flags & 1) std::free(w);  // the block starts with the weights
  return s;
}

// n continuous variables in [0, 10], no constraints, objective sum of them,
// then the given suffix segments.
KEL* with_suffixes(int n, const std::string& segments) {
  // The declarations are global and another test clears them, so they are set again before each
  // read.
  nl_suffixes = driver_sos_suffixes;
  nl_dims d;
  d.n = n;
  std::string b = "O0 0\nn0\nb\n";
  for (int j = 0; j < n; ++j) b += "0 0 10\n";
  b += "G0 " + std::to_string(n) + "\n";
  for (int j = 0; j < n; ++j) b += std::to_string(j) + " 1\n";
  return read_nl(d, b + segments);
}

// Builds one suffix segment with its entry count in the header: kind 1, name "sos" and the entry
// "1 3" give "S1 1 sos" followed by "1 3". Kind 0 is integer values on variables, 1 integer values
// on constraints, 4 real values on variables.
std::string suffix(int kind, const char* name, const std::vector<std::string>& entries) {
  std::string s =
      "S" + std::to_string(kind) + " " + std::to_string(entries.size()) + " " + name + "\n";
  for (const auto& e : entries) s += e + "\n";
  return s;
}

TEST(Sos, ExplicitSetOrderedByWeight) {
  with_suffixes(
      4, suffix(4, "sosno", {"0 1", "1 1", "3 1"}) + suffix(4, "ref", {"0 3", "1 1", "3 2"}));
  // x0, x1 and x3 have weights 3, 1 and 2, so ordering by weight gives members 1, 3, 0. x2 has no
  // sosno value and stays out.
  sets s = take();
  ASSERT_EQ(s.n, 1);
  EXPECT_EQ(s.type, (std::vector<char>{'1'}));
  EXPECT_EQ(s.start, (std::vector<int>{0, 3}));
  EXPECT_EQ(s.member, (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(s.weight, (std::vector<double>{1, 2, 3}));
}

struct explicit_case {
  const char* what;
  int n;
  std::vector<std::string> sosno, ref;
  int nsets;
  std::vector<char> type;
  std::vector<int> start, member;
};

TEST(Sos, ExplicitGroups) {
  // An SOS2 allows two adjacent nonzeros, so one with two members restricts nothing. In the second
  // case 0.7 and -0.7 both become 0, which names no set. In the third, -5 collects x1, x3, x5 and
  // 2 collects x0, x2, x4, three members each, hence starts 0, 3, 6. In the last, x0 is alone in
  // set 1, and the surviving set begins at 0.
  const explicit_case cases[] = {
      {"an SOS2 of two is dropped", 2, {"0 -1", "1 -1"}, {"0 1", "1 2"}, 0, {}, {}, {}},
      {"numbers truncate toward zero", 2, {"0 0.7", "1 -0.7"}, {"0 1", "1 2"}, 0, {}, {}, {}},
      {"negative numbers first, as SOS2",
       6,
       {"0 2", "1 -5", "2 2", "3 -5", "4 2", "5 -5"},
       {"0 1", "1 1", "2 2", "3 2", "4 3", "5 3"},
       2,
       {'2', '1'},
       {0, 3, 6},
       {1, 3, 5, 0, 2, 4}},
      {"a lone SOS1 member is dropped, the others kept",
       3,
       {"0 1", "1 4", "2 4"},
       {"0 1", "1 1", "2 2"},
       1,
       {'1'},
       {0, 2},
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    with_suffixes(c.n, suffix(4, "sosno", c.sosno) + suffix(4, "ref", c.ref));
    sets s = take();
    EXPECT_EQ(s.n, c.nsets);
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.start, c.start);
    EXPECT_EQ(s.member, c.member);
  }
}

// x0..x3 with sos 17, 2, 17, 17: x1 is an auxiliary variable; c1 (of three
// constraints) is marked for removal as a range constraint.
KEL* generated() {
  nl_suffixes = driver_sos_suffixes;
  nl_dims d;
  d.n = 4, d.m = 3;
  // The upper bounds 1, 2, 3, 4 of the variables and 4, 2, 6 of the constraints all differ within
  // their group, so after the removal each bound shows which entry it came from.
  return read_nl(d,
                 "O0 0\nn0\nr\n1 4\n0 1 2\n1 6\nb\n0 0 1\n0 0 2\n0 0 3\n0 0 4\n"
                 "J0 2\n0 1\n1 1\nJ1 2\n1 1\n2 1\nJ2 2\n2 1\n3 1\n"
                 "G0 2\n1 5\n3 1\n" +
                     suffix(0, "sos", {"0 17", "1 2", "2 17", "3 17"}) +
                     suffix(4, "sosref", {"0 1", "2 2", "3 3"}) + suffix(1, "sos", {"1 3"}) +
                     suffix(0, "priority", {"0 7", "2 8", "3 9"}));
}

TEST(Sos, GeneratedSetRemovesMarkedEntries) {
  KEL* k = generated();
  // Set by hand so that the removal of c1 can be seen to bring it down to 0.
  k->range_count = 1;
  sets s = take(0);
  ASSERT_EQ(s.n, 1);
  EXPECT_EQ(s.type, (std::vector<char>{'2'}));
  // Members are in the new numbering: 0, 1, 2 stand for x0, x2, x3 as read, and the weights are
  // their sosref values.
  EXPECT_EQ(s.member, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.weight, (std::vector<double>{1, 2, 3}));

  EXPECT_EQ(k->var_count, 3);
  EXPECT_EQ(k->con_count, 2);
  EXPECT_EQ(k->range_count, 0);
  // The map goes from new number to old: new variable 1 is old x2. The slot freed at the end holds
  // -1.
  EXPECT_EQ(std::vector<int>(k->var_map, k->var_map + 4), (std::vector<int>{0, 2, 3, -1}));
  EXPECT_EQ(std::vector<int>(k->con_map, k->con_map + 3), (std::vector<int>{0, 2, -1}));
  ASSERT_NE(k->var_zero_list, nullptr);
  EXPECT_EQ(std::vector<int>(k->var_zero_list, k->var_zero_list + 2), (std::vector<int>{1, 1}));
  ASSERT_NE(k->con_zero_list, nullptr);
  EXPECT_EQ(std::vector<int>(k->con_zero_list, k->con_zero_list + 2), (std::vector<int>{1, 1}));
  // Bounds, matrix, objective and other suffixes follow the new numbering.
  EXPECT_EQ(var_up(k, 0), 1);
  EXPECT_EQ(var_up(k, 1), 3);
  EXPECT_EQ(var_up(k, 2), 4);
  EXPECT_EQ(con_up(k, 0), 4);
  EXPECT_EQ(con_up(k, 1), 6);
  // Old x2 had entries in c1 and c2 and keeps only the latter. c2 is now row 1, so x0, x2 and x3
  // have one entry each, in rows 0, 1 and 1.
  EXPECT_EQ(std::vector<std::int64_t>(k->jac_col_starts, k->jac_col_starts + 4),
            (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(std::vector<int>(k->jac_rows, k->jac_rows + 3), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(k->jac_nonzeros, 3);
  // The term 5 x1 is gone. The remaining cell still carries the old index 3, unlike the matrix,
  // whose columns were renumbered.
  EXPECT_EQ(cells(k->obj_grad[0]), (std::vector<std::pair<int, double>>{{3, 1}}));
  EXPECT_EQ(k->grad_nonzeros_int, 1);
  const suf_desc* pr = suf_get("priority", SUF_VAR);
  // The values given for old variables 0, 2 and 3 have moved down to positions 0, 1 and 2.
  EXPECT_EQ(std::vector<int>(pr->int_values, pr->int_values + 3), (std::vector<int>{7, 8, 9}));
}

TEST(Sos, SourcesByFlagsAndValues) {
  // Flags 6 look at no suffix: none is declared here.
  nl_suffixes.clear();
  nl_dims d;
  read_nl(d, "O0 0\nn0\nb\n3\n3\n");
  EXPECT_EQ(take(6).n, 0);

  // Generated sets ignored: the explicit ones only, nothing removed.
  generated();
  // No sosno values were read, so once the generated sets are ignored nothing is left to report.
  EXPECT_EQ(take(4 | 1).n, 0);
  EXPECT_EQ(cur_KEL->var_count, 4);

  // sosno declared without values: the generated sets alone.
  generated();
  EXPECT_EQ(take(1).n, 1);
  // The problem is read again before this call, and one variable fewer shows that bit 1 does not
  // prevent the removal.
  EXPECT_EQ(cur_KEL->var_count, 3);
}

// Flag 4 turns off the generated sets but still looks up the explicit suffixes, and with none
// declared the process exits with status 1. Flags 6 on the same problem return 0 instead.
// EXPECT_EXIT runs the call in a child process and matches only standard error, so the empty
// pattern accepts whatever is there.
TEST(SosDeath, UndeclaredSuffixStops) {
  nl_suffixes.clear();
  nl_dims d;
  read_nl(d, "O0 0\nn0\nb\n3\n3\n");
  // The message goes to the console stream (standard output).
  EXPECT_EXIT(take(4), testing::ExitedWithCode(1), "");
}

}  // namespace
