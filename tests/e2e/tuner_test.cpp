// Keyword tunerdir through whole runs: the folders made from the path, the
// tuner's records of the problem the run solves, and the failures that put
// solve results 530, 531 and 532 in the solution file instead of a solve.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace {

namespace fs = std::filesystem;

// Empty values replace whatever the calling shell has set, so inherited options cannot change a
// run.
const std::vector<std::string> clean_env = {"xpress_options=", "solver_msg="};

// max 5x + 4y + 3z, 2x + 3y + z <= 5, 4x + y + 2z <= 11, 3x + 4y + 2z <= 8,
// x, y, z integer >= 0: optimum 13.
std::string small_mip() {
  // The optimum is reached at x = 2, y = 0, z = 1: 10 + 3 = 13, with the rows at 5, 10 and 8.
  nl_dims d;
  d.n = 3, d.m = 3, d.lin_int = 3;
  return nl_text(d,
                 "C0\nn0\nC1\nn0\nC2\nn0\nO0 1\nn0\nr\n1 5\n1 11\n1 8\nb\n2 0\n2 0\n2 0\n"
                 "J0 3\n0 2\n1 3\n2 1\nJ1 3\n0 4\n1 1\n2 2\nJ2 3\n0 3\n1 4\n2 2\n"
                 "G0 3\n0 5\n1 4\n2 3\n");
}

struct tuned {
  program_result run;
  sol_file sol;
};

// The child runs inside dir, so the stub p and any relative path in the phrases resolve there.
// Without a p.sol the text read is empty, and callers look at sol.ok to tell.
tuned run_in(const temp_dir& dir, const std::vector<std::string>& phrases) {
  dir.write("p.nl", small_mip());
  std::vector<std::string> args = {"xpress", "p", "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  tuned t;
  t.run = run_xpress(args, {dir.path(), clean_env});
  t.sol = read_sol_text(read_file(dir.path() + "/p.sol"));
  return t;
}

// The first field of each record of a results file, and the objectives.
std::vector<std::string> objectives(const std::string& results) {
  std::vector<std::string> out;
  std::size_t table = results.find("\nrun | settings");
  if (table == std::string::npos) return out;
  // The match begins at the newline before the header, so the search restarts one past it to find
  // the header's own end.
  std::size_t pos = results.find('\n', table + 1) + 1;
  while (pos < results.size() && results.compare(pos, 4, "best") != 0) {
    std::size_t end = results.find('\n', pos);
    std::string line = results.substr(pos, end - pos);
    std::size_t bar = 0;
    // Skipping five separators lands on the sixth field: "1 | s | a | b | c | 13 | d" yields "13".
    for (int f = 0; f < 5; ++f) bar = line.find(" | ", bar) + 3;
    out.push_back(line.substr(bar, line.find(" | ", bar) - bar));
    pos = end + 1;
  }
  return out;
}

struct path_case {
  const char* what;
  const char* tunerdir;
  const char* results;  // where the records go, relative to the run's folder
};

// The what field becomes the test's name, so it may hold only letters, digits and underscores.
class TunerPath : public ::testing::TestWithParam<path_case> {};

TEST_P(TunerPath, FoldersAreMadeAndTheSolveFollows) {
  temp_dir dir;
  const tuned t = run_in(dir, {std::string("tunerdir=") + GetParam().tunerdir});
  EXPECT_EQ(t.run.status, 0) << t.run.err;
  EXPECT_EQ(t.run.err, "");
  ASSERT_TRUE(t.sol.ok) << t.sol.error;
  EXPECT_EQ(t.sol.solve_result, 2);  // "Global search complete"
  ASSERT_EQ(t.sol.primal.size(), 3u);
  // The objective is recomputed from the returned point, which ties the primal values to the
  // optimum.
  EXPECT_DOUBLE_EQ(5 * t.sol.primal[0] + 4 * t.sol.primal[1] + 3 * t.sol.primal[2], 13);
  const std::string results = read_file(dir.path() + "/" + GetParam().results);
  // The tuner solved the maximization the run solves.
  const std::vector<std::string> objs = objectives(results);
  // Without a minimum count, an empty list would let the loop below pass with nothing compared.
  ASSERT_GE(objs.size(), 2u) << results;
  for (const std::string& o : objs) EXPECT_EQ(o, "13") << results;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TunerPath,
    ::testing::Values(path_case{"TwoComponents", "out/sess", "out/sess/results.txt"},
                      path_case{"OneComponent", "alone", "alone/results.txt"},
                      path_case{"ThreeComponents", "a/b/c", "a/b/c/results.txt"},
                      path_case{"TrailingSeparator", "out/sess/", "out/sess/results.txt"}),
    [](const auto& info) { return std::string(info.param.what); });

struct failure_case {
  const char* what;
  std::vector<std::string> phrases;
  int code;
  const char* message;
};

class TunerFailure : public ::testing::TestWithParam<failure_case> {};

TEST_P(TunerFailure, SolutionFileExplainsIt) {
  temp_dir dir;
  dir.write("plain", "");
  dir.write("bad.txt", "CUTSTRATEGY 0\n");
  // A folder that has the name of the results file makes opening it for writing fail even for
  // root, which permission bits would not.
  fs::create_directories(dir.path() + "/locked/s/results.txt");  // cannot be written
  const tuned t = run_in(dir, GetParam().phrases);
  // These failures still exit with 0; the solve result and message carry them, unlike the errors
  // in the last test, which exit with 1 and leave no readable solution.
  EXPECT_EQ(t.run.status, 0) << t.run.err;
  ASSERT_TRUE(t.sol.ok) << t.sol.error;
  EXPECT_EQ(t.sol.solve_result, GetParam().code);
  ASSERT_FALSE(t.sol.message.empty());
  // Position 0 means the message must begin with the expected text; whatever follows is free, so a
  // case can give just a prefix.
  EXPECT_EQ(t.sol.message[0].find(GetParam().message), 0u) << t.sol.message[0];
  EXPECT_TRUE(t.sol.primal.empty());
  EXPECT_TRUE(t.sol.dual.empty());
  // Nothing was tuned.
  EXPECT_FALSE(fs::exists(dir.path() + "/t/results.txt"));
}

// For plain/s the message names plain, the component that is a file, not the whole path. The
// method file cases use t as their folder, the one the test then checks for a results file.
INSTANTIATE_TEST_SUITE_P(
    Cases, TunerFailure,
    ::testing::Values(
        failure_case{"PathIsAFile", {"tunerdir=plain"}, 530, "Invalid tunerdir=\"plain\"."},
        failure_case{"PrefixIsAFile", {"tunerdir=plain/s"}, 530, "Invalid tunerdir=\"plain\"."},
        failure_case{"MissingMethodFile",
                     {"tunerdir=t", "tunermethodfile=none.txt"},
                     532,
                     "Bad tunermethodfile=\"none.txt\"."},
        failure_case{"MethodFileIsAFolder",
                     {"tunerdir=t", "tunermethodfile=locked"},
                     532,
                     "Bad tunermethodfile=\"locked\"."},
        failure_case{"MalformedMethodFile",
                     {"tunerdir=t", "tunermethodfile=bad.txt"},
                     532,
                     "Bad tunermethodfile=\"bad.txt\"."},
        failure_case{"TunerFails",
                     {"tunerdir=locked/s"},
                     531,
                     "Surprise return 1 from XPRStune(): \"XPRStune: cannot write"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Tuner, MethodFileChoosesTheSettings) {
  temp_dir dir;
  // Each line is one group of settings, so the second sets two controls together in a single run.
  dir.write("m.txt", "CUTSTRATEGY=0\nPRESOLVE=0 HEUREMPHASIS=0\n");
  const tuned t = run_in(dir, {"tunerdir=t", "tunermethodfile=m.txt"});
  EXPECT_EQ(t.run.status, 0) << t.run.err;
  EXPECT_EQ(t.sol.solve_result, 2);
  const std::string results = read_file(dir.path() + "/t/results.txt");
  // Two lines give three records: the ones from the file are numbered 2 and 3, after a first run
  // that is not in it.
  EXPECT_EQ(objectives(results).size(), 3u) << results;
  EXPECT_NE(results.find("\n2 | CUTSTRATEGY=0 | "), std::string::npos) << results;
  EXPECT_NE(results.find("\n3 | PRESOLVE=0 HEUREMPHASIS=0 | "), std::string::npos) << results;
}

TEST(Tuner, FolderOrControlErrorsEndTheRun) {
  {
    temp_dir dir;
    // The kernel refuses new folders under /proc, even for root. The message names /proc/no, the
    // first missing folder, rather than the full path.
    const tuned t = run_in(dir, {"tunerdir=/proc/no/such"});
    EXPECT_EQ(t.run.status, 1);
    EXPECT_EQ(t.run.err, "xpress: Error Failed to create directory \"/proc/no\".\n");
    EXPECT_FALSE(t.sol.ok);
  }
  {
    // An output path longer than a string control holds (1023 characters).
    temp_dir dir;
    std::string output;
    // 110 names of nine letters and 109 separators make 1099 characters, over the limit, while
    // each single name stays short enough for the file system.
    for (int i = 0; i < 110; ++i) output += (i ? "/" : "") + std::string("abcdefghi");
    const tuned t = run_in(dir, {"tunerdir=" + output + "/s"});
    EXPECT_EQ(t.run.status, 1);
    // The final /s is absent from the message because the last component is split off before the
    // output path is set.
    EXPECT_EQ(t.run.err, "xpress: Error Setting tuneroutputpath to \"" + output + "\" failed.\n");
    EXPECT_FALSE(t.sol.ok);
  }
}

}  // namespace
