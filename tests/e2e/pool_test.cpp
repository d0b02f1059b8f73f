// The solution pool through whole runs: member files poolstub1.sol ...,
// suffix npool, the lines of the solve message, and the runs that make no
// pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"

namespace {

const std::string examples = TEST_DATA "/../examples/";
const std::string data = TEST_DATA "/e2e/data/";
// Empty values keep phrases and quieting in the tester's own environment from changing the
// messages compared below.
const std::vector<std::string> clean_env = {"xpress_options=", "solver_msg="};

struct pool_run {
  program_result run;
  sol_file sol;
  std::vector<sol_file> members;  // poolstub1.sol, 2, ... as far as they exist
  std::string dir;
};

// stub -VORN phrases in a fresh directory; pool files under the stub "m".
pool_run solve(const temp_dir& dir, const std::string& stub, std::vector<std::string> phrases) {
  std::string out = dir.path() + "/stub.sol";
  // The result goes to the file named by -o, while the pool files follow poolstub. As the run's
  // current directory is dir, poolstub=m puts m1.sol, m2.sol and so on there.
  std::vector<std::string> args = {"xpress", "-o", out, stub, "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  pool_run r;
  r.dir = dir.path();
  r.run = run_xpress(args, {dir.path(), clean_env});
  r.sol = read_sol_text(read_file(out));
  // Stops at the first missing number, so seven members mean that m1 to m7 exist and m8 does not.
  // The directory must be fresh, or members of an earlier run would be counted too.
  for (int k = 1; std::filesystem::exists(dir.path() + "/m" + std::to_string(k) + ".sol"); ++k)
    r.members.push_back(read_sol_text(read_file(dir.path() + "/m" + std::to_string(k) + ".sol")));
  return r;
}

std::string last_line(const sol_file& s) { return s.message.empty() ? "" : s.message.back(); }

// Gives -1 both for a missing suffix and for one without values, which keeps these apart from a
// stored 0. Only the first value is looked at.
int suffix_value(const sol_file& s, const char* name, int kind) {
  const sol_suffix* x = s.suffix(name, kind);
  return x && !x->values.empty() ? static_cast<int>(x->values[0].second) : -1;
}

// Item j here must be variable j of the knapsack example, since the test multiplies these numbers
// by primal[j].
const double value[] = {15, 10, 9, 5, 12, 7, 8, 11, 6, 14};
const double weight[] = {8, 5, 4, 3, 7, 4, 5, 6, 3, 9};

// The knapsack's subsets within its capacity of 27, by value, best first.
std::vector<double> best_subsets() {
  std::vector<double> v;
  // Bit j of s says whether item j is taken, so 0 to 1023 covers the 2^10 subsets. For s = 5 the
  // items are 0 and 2: weight 8 + 4 = 12, value 15 + 9 = 24.
  for (int s = 0; s < 1024; ++s) {
    double w = 0, t = 0;
    for (int j = 0; j < 10; ++j)
      if (s >> j & 1) w += weight[j], t += value[j];
    if (w <= 27) v.push_back(t);
  }
  // Sorting through reverse iterators puts the largest first. Equal values are kept, because
  // different subsets of the same value each take a rank.
  std::sort(v.rbegin(), v.rend());
  return v;
}

TEST(Pool, NBestMembersAreTheBestSubsetsInRankOrder) {
  temp_dir dir;
  pool_run r = solve(dir, examples + "knapsack", {"poolstub=m", "poolnbest=7"});
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  ASSERT_TRUE(r.sol.ok) << r.sol.error;
  // Has to stop the test on failure, as the loop below relies on best having an entry for each
  // member.
  ASSERT_EQ(r.members.size(), 7u);
  EXPECT_EQ(last_line(r.sol), "Wrote 7 solutions from the solution pool (poolstub=\"m\").");
  EXPECT_EQ(suffix_value(r.sol, "npool", 3), 7);  // problem
  EXPECT_EQ(suffix_value(r.sol, "npool", 2), 7);  // objective
  EXPECT_EQ(r.sol.solve_result, 2);
  std::vector<double> best = best_subsets();
  for (std::size_t k = 0; k < r.members.size(); ++k) {
    const sol_file& m = r.members[k];
    ASSERT_TRUE(m.ok) << m.error;
    double w = 0, t = 0;
    for (int j = 0; j < 10; ++j) w += weight[j] * m.primal[j], t += value[j] * m.primal[j];
    EXPECT_LE(w, 27);
    // Compares values rather than the items chosen, since subsets of equal value may come in
    // either order. The exact comparison also demands primal values that are whole numbers.
    EXPECT_EQ(t, best[k]) << "member " << k + 1;
    ASSERT_EQ(m.message.size(), 1u);
    EXPECT_EQ(m.message[0], "Solution pool member " + std::to_string(k + 1) +
                                " (of 7); objective " + std::to_string(static_cast<int>(t)));
    EXPECT_EQ(m.dual_count, 0);
    EXPECT_TRUE(m.suffix("npool", 3));  // written after the suffixes were attached
  }
  // The main solution file must carry the same point as the first member.
  EXPECT_EQ(r.sol.primal, r.members[0].primal);
}

TEST(Pool, CollectedPoolReportsItsSize) {
  temp_dir dir;
  pool_run r = solve(dir, examples + "facility", {"poolstub=m"});
  ASSERT_TRUE(r.sol.ok) << r.sol.error;
  // Without poolnbest the size is not known beforehand, so the test checks that suffix, files and
  // message agree on it. A missing suffix gives -1 and fails the next check.
  int n = suffix_value(r.sol, "npool", 3);
  ASSERT_GE(n, 1);
  EXPECT_EQ(static_cast<int>(r.members.size()), n);
  EXPECT_EQ(last_line(r.sol), "Wrote " + std::to_string(n) + " solution" + (n == 1 ? "" : "s") +
                                  " from the solution pool (poolstub=\"m\").");
}

struct no_pool_case {
  const char* what;
  std::string stub;
  std::vector<std::string> phrases;
  // When empty, the last line is not compared; instead no line of the message may contain "pool".
  std::string last;  // last message line
  int npool;         // -1: no suffix
};

TEST(Pool, RunsThatWriteNoMembers) {
  // In the last case the suffix is 2 although the message says 0: npool tells how many solutions
  // the pool holds, the message how many files were written.
  const no_pool_case cases[] = {
      {"continuous problem", examples + "diet", {"poolstub=m", "poolnbest=3"}, "", -1},
      {"relax", examples + "knapsack", {"poolstub=m", "relax"}, "", -1},
      {"infeasible",
       data + "infeasible_mip",
       {"poolstub=m", "poolnbest=3"},
       "0 solutions in solution pool.",
       -1},  // a suffix of zeros is not written
      {"member files that cannot be written",
       examples + "knapsack",
       {"poolstub=no/such/dir/m", "poolnbest=2"},
       "Wrote 0 solutions from the solution pool (poolstub=\"no/such/dir/m\").",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    temp_dir dir;
    pool_run r = solve(dir, c.stub, c.phrases);
    ASSERT_TRUE(r.sol.ok) << r.sol.error;
    EXPECT_TRUE(r.members.empty());
    EXPECT_EQ(suffix_value(r.sol, "npool", 3), c.npool);
    if (!c.last.empty()) {
      EXPECT_EQ(last_line(r.sol), c.last);
    } else {
      for (const auto& line : r.sol.message) EXPECT_EQ(line.find("pool"), std::string::npos);
    }
  }
}

}  // namespace
