// IIS: what XPRSiisfirst and XPRSgetiisdata return is checked by solves
// that do not go through the optimizer: the set must be infeasible, and
// infeasible no more once any one member is dropped.
#include "optimizer/iis.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "optimizer/problem.h"
#include "support/lp_families.h"
#include "support/problems.h"

namespace {

using testlp::kInfinity;
using testlp::lin_system;

// Parallel arrays: entry k of rows, rowtype and isorows describes one row member, and likewise for
// columns. Where members are numbered in a single sequence, rows come first and columns follow.
struct iis_data {
  std::vector<int> rows, cols;
  // Row letters are G, L or E, and bound letters L, U or F. The iso strings hold the numbers 0 and
  // 1 as characters, not the digits '0' and '1'.
  std::string rowtype, bndtype, isorows, isocols;
};

// Status of XPRSiisfirst, and the set when it is 0.
int find(XPRSprob p, iis_data& s) {
  int status = -1;
  EXPECT_EQ(XPRSiisfirst(p, 1, &status), 0) << testlp::last_error(p);
  if (status != 0) return status;
  int r = -1, c = -1;
  EXPECT_EQ(XPRSgetiisdata(p, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  s.rows.assign(r, -1), s.cols.assign(c, -1);
  s.rowtype.assign(r, ' '), s.bndtype.assign(c, ' '), s.isorows.assign(r, 9),
      s.isocols.assign(c, 9);
  EXPECT_EQ(XPRSgetiisdata(p, 1, &r, &c, s.rows.data(), s.cols.data(), s.rowtype.data(),
                           s.bndtype.data(), nullptr, nullptr, s.isorows.data(), s.isocols.data()),
            0);
  return status;
}

// The members alone, as their letters say; member `drop` left out.
lin_system members(const lin_system& whole, const iis_data& s, int drop) {
  // Keeps the matrix, then opens all sides, so that only those put back below can cause a
  // conflict.
  lin_system t = whole;
  for (auto& v : t.rlo) v = -kInfinity;
  for (auto& v : t.rup) v = kInfinity;
  for (auto& v : t.clo) v = -kInfinity;
  for (auto& v : t.cup) v = kInfinity;
  // Runs on through rows and then columns. With 2 rows and 1 column, drop = 2 leaves out the
  // column, and -1 matches nothing and keeps the whole set.
  int at = 0;
  for (std::size_t k = 0; k < s.rows.size(); ++k, ++at) {
    if (at == drop) continue;
    int i = s.rows[k];
    char l = s.rowtype[k];
    // For a row, G is the lower side, L the upper and E both.
    if (l == 'G' || l == 'E') t.rlo[i] = whole.rlo[i];
    if (l == 'L' || l == 'E') t.rup[i] = whole.rup[i];
  }
  for (std::size_t k = 0; k < s.cols.size(); ++k, ++at) {
    if (at == drop) continue;
    int j = s.cols[k];
    char l = s.bndtype[k];
    // Here L is the lower bound, the opposite side from a row's L. U is the upper bound and F
    // stands for both.
    if (l == 'L' || l == 'F') t.clo[j] = whole.clo[j];
    if (l == 'U' || l == 'F') t.cup[j] = whole.cup[j];
  }
  return t;
}

// Member k relaxed in the whole problem.
lin_system without(const lin_system& whole, const iis_data& s, std::size_t k) {
  // The reverse of members(): everything stays in force except the sides of one member.
  lin_system t = whole;
  if (k < s.rows.size()) {
    char l = s.rowtype[k];
    if (l != 'L') t.rlo[s.rows[k]] = -kInfinity;
    if (l != 'G') t.rup[s.rows[k]] = kInfinity;
  } else {
    // Turns the member number into a column position: with 2 rows, member 2 is column entry 0.
    k -= s.rows.size();
    char l = s.bndtype[k];
    if (l != 'U') t.clo[s.cols[k]] = -kInfinity;
    if (l != 'L') t.cup[s.cols[k]] = kInfinity;
  }
  return t;
}

// The set is infeasible, each member is needed, letters name sides the
// problem has, and iso says what relaxing the member alone does. Returns
// the number of isolated members.
int expect_iis(const lin_system& whole, const iis_data& iis, const std::string& dir) {
  const int size = static_cast<int>(iis.rows.size() + iis.cols.size());
  EXPECT_GT(size, 0);
  for (std::size_t k = 0; k < iis.rows.size(); ++k) {
    int i = iis.rows[k];
    char l = iis.rowtype[k];
    EXPECT_TRUE(l == 'G' || l == 'L' || l == 'E') << l;
    if (l != 'L') {
      EXPECT_FALSE(std::isinf(whole.rlo[i]));
    }
    if (l != 'G') {
      EXPECT_FALSE(std::isinf(whole.rup[i]));
    }
    if (l == 'E') {
      EXPECT_EQ(whole.rlo[i], whole.rup[i]);
    }
  }
  for (std::size_t k = 0; k < iis.cols.size(); ++k) {
    int j = iis.cols[k];
    char l = iis.bndtype[k];
    EXPECT_TRUE(l == 'L' || l == 'U' || l == 'F') << l;
    if (l != 'U') {
      EXPECT_FALSE(std::isinf(whole.clo[j]));
    }
    if (l != 'L') {
      EXPECT_FALSE(std::isinf(whole.cup[j]));
    }
    if (l == 'F') {
      EXPECT_EQ(whole.clo[j], whole.cup[j]);
    }
  }
  EXPECT_EQ(testlp::clp_feasible(members(whole, iis, -1)), 0);
  EXPECT_EQ(testlp::glpsol_feasible(members(whole, iis, -1), dir), 0);
  int isolated = 0;
  for (int k = 0; k < size; ++k) {
    SCOPED_TRACE("without member " + std::to_string(k));
    EXPECT_EQ(testlp::clp_feasible(members(whole, iis, k)), 1);
    EXPECT_EQ(testlp::glpsol_feasible(members(whole, iis, k), dir), 1);
    const char iso =
        k < static_cast<int>(iis.rows.size()) ? iis.isorows[k] : iis.isocols[k - iis.rows.size()];
    EXPECT_TRUE(iso == 0 || iso == 1);
    EXPECT_EQ(testlp::clp_feasible(without(whole, iis, k)), iso);
    isolated += iso;
  }
  return isolated;
}

TEST(Iis, GeneratedConflictsGiveIrreducibleInfeasibleSets) {
  // The process id keeps test runs that go on at the same time out of each other's files.
  const std::string dir = testing::TempDir() + "iis_check_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  int isolated_seen = 0;
  for (unsigned seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testlp::session s;
    testlp::dense d = testlp::infeasible_lp(seed);
    ASSERT_EQ(testlp::load(s.p, d), 0) << testlp::last_error(s.p);
    const lin_system whole = testlp::system_of(d);
    // Confirms that the generated problem really is infeasible before an IIS is asked for.
    ASSERT_EQ(testlp::clp_feasible(whole), 0);
    iis_data iis;
    ASSERT_EQ(find(s.p, iis), 0);
    isolated_seen += expect_iis(whole, iis, dir);
  }
  // Makes sure the seeds include isolated members; otherwise the iso checks might have compared
  // only zeros.
  EXPECT_GT(isolated_seen, 0);
  std::filesystem::remove_all(dir);
}

// From every row and bound, in blocks of 4: the block deletion that large
// candidates take.
TEST(Iis, BlockDeletionFromTheWholeProblem) {
  const std::string dir = testing::TempDir() + "iis_block_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  for (unsigned seed = 200; seed <= 230; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testlp::session s;
    testlp::dense d = testlp::infeasible_lp(seed);
    ASSERT_EQ(testlp::load(s.p, d), 0);
    opt::iis_set found;
    ASSERT_TRUE(opt::find_iis(s.p->m, found, {true, 4}));
    iis_data iis;
    for (const auto& r : found.rows)
      iis.rows.push_back(r.index), iis.rowtype += r.letter,
          iis.isorows += static_cast<char>(r.isolated);
    for (const auto& c : found.cols)
      iis.cols.push_back(c.index), iis.bndtype += c.letter,
          iis.isocols += static_cast<char>(c.isolated);
    expect_iis(testlp::system_of(d), iis, dir);
  }
  std::filesystem::remove_all(dir);
}

TEST(Iis, MixedIntegerProblemsGetTheirRelaxationsIis) {
  testlp::session s;
  // x + y >= 3 with binaries x and y.
  testlp::dense d{{1, 1}, {{1, 1}}, "G", {3}, {}, {0, 0}, {1, 1}, "BB"};
  ASSERT_EQ(testlp::load(s.p, d), 0);
  iis_data iis;
  ASSERT_EQ(find(s.p, iis), 0);
  // With both upper bounds at 1, x + y reaches at most 2, short of 3. Dropping the row or either
  // bound resolves this, for instance with x = 2 and y = 1, so all three are members and all are
  // isolated. The lower bounds play no part.
  EXPECT_EQ(iis.rows, std::vector<int>{0});
  EXPECT_EQ(iis.rowtype, "G");
  EXPECT_EQ(iis.cols, (std::vector<int>{0, 1}));
  EXPECT_EQ(iis.bndtype, "UU");
  EXPECT_EQ(iis.isorows, std::string(1, '\1'));
  EXPECT_EQ(iis.isocols, std::string(2, '\1'));
}

TEST(Iis, FeasibleProblemsAndMisuse) {
  testlp::session s;
  int status = -1;
  EXPECT_NE(XPRSiisfirst(s.p, 1, &status), 0);
  EXPECT_EQ(testlp::last_error(s.p), "XPRSiisfirst: no problem is loaded");
  testlp::dense d{{1, 1}, {{1, 1}}, "G", {1}, {}, {}, {}, ""};
  ASSERT_EQ(testlp::load(s.p, d), 0);
  int r = 0, c = 0;
  EXPECT_NE(XPRSgetiisdata(s.p, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  EXPECT_NE(XPRSiisfirst(s.p, 2, &status), 0);
  ASSERT_EQ(XPRSiisfirst(s.p, 1, &status), 0);
  EXPECT_EQ(status, 1);
  EXPECT_NE(XPRSgetiisdata(s.p, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);

  // A new load drops the IIS found before.
  testlp::dense bad{{1}, {{1}}, "G", {5}, {}, {0}, {2}, ""};
  ASSERT_EQ(testlp::load(s.p, bad), 0);
  ASSERT_EQ(XPRSiisfirst(s.p, 1, &status), 0);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(XPRSgetiisdata(s.p, 2, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            1);
  ASSERT_EQ(XPRSgetiisdata(s.p, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
  EXPECT_EQ(r + c, 2);
  ASSERT_EQ(testlp::load(s.p, d), 0);
  EXPECT_NE(XPRSgetiisdata(s.p, 1, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
            0);
}

}  // namespace
