// The tuner through the C calls: its records, the measure that picks the
// best run, the settings it leaves applied, its time budget, method files and
// its failures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "optimizer/controls.h"
#include "support/problems.h"
#include "support/quad_problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

// A fresh folder for each test, removed with all its contents at the end. The tests declare it
// before the session, so the session is destroyed first, while the folder still exists.
struct scratch {
  std::string dir;
  scratch() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tune_test_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~scratch() { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) const {
    std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is handed back.
    std::ofstream(path) << text;
    return path;
  }
};

// A file that cannot be opened gives an empty string, which read_records turns into no runs; the
// tests' checks on the number of runs then fail.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    // The separator includes its spaces, so a bare bar inside a field does not split it. "1 |
    // baseline | none" gives three fields, and a line without a separator gives one.
    std::size_t bar = line.find(" | ", pos);
    out.push_back(line.substr(pos, bar == std::string::npos ? bar : bar - pos));
    if (bar == std::string::npos) return out;
    pos = bar + 3;
  }
}

// The records of a results file (fields of each run's line) and the best
// run's number.
struct records {
  std::vector<std::vector<std::string>> runs;
  // Counted from 1, so the best run is runs[best - 1]. It stays 0 when the file has no line for
  // the best run.
  int best = 0;
  std::string best_settings;
};

// Lines before the table's heading are skipped, and each nonempty line after it is a run. The line
// for the best run is tested first, so it is not taken for a run when it follows the table.
// Missing fields make at() throw, which fails the test.
records read_records(const std::string& path) {
  records r;
  std::istringstream in(slurp(path));
  std::string line;
  bool table = false;
  while (std::getline(in, line)) {
    if (line.rfind("run | settings", 0) == 0) {
      table = true;
    } else if (line.rfind("best | ", 0) == 0) {
      auto f = split(line);
      r.best = std::stoi(f.at(1));
      r.best_settings = f.at(2);
    } else if (table && !line.empty()) {
      r.runs.push_back(split(line));
    }
  }
  return r;
}

// Positions of the columns in a run's line, in file order; a new column in the results has to be
// added here at the same place.
enum field { RUN, SETTINGS, LIMIT, TIME, STATUS, OBJECTIVE, BOUND, GAP, NODES, SIMPLEX, BARRIER };

// The setting text "NAME=v NAME=v" applied to the controls: each must read back.
void expect_applied(XPRSprob p, const std::string& settings) {
  // The baseline changes no control, so there is nothing to read back.
  if (settings == "baseline") return;
  std::istringstream in(settings);
  std::string pair;
  while (in >> pair) {
    const std::string name = pair.substr(0, pair.find('='));
    const double value = std::stod(pair.substr(pair.find('=') + 1));
    const opt::param_def* def = nullptr;
    for (const auto& d : opt::param_table())
      if (name == d.name) def = &d;
    ASSERT_NE(def, nullptr) << name;
    // The control's kind decides which getter to call. The comparison is exact, as a tuned value
    // should be stored just as it was written.
    if (def->kind & opt::K_INT) {
      int v = 0;
      ASSERT_EQ(XPRSgetintcontrol(p, def->number, &v), 0);
      EXPECT_EQ(v, value) << name;
    } else {
      double v = 0;
      ASSERT_EQ(XPRSgetdblcontrol(p, def->number, &v), 0);
      EXPECT_EQ(v, value) << name;
    }
  }
}

// Results land in the scratch folder under the session name, as in mip/results.txt. A failed
// ASSERT here ends only this helper, not the test that called it.
void direct_output(XPRSprob p, const scratch& s, const char* session_name) {
  ASSERT_EQ(XPRSsetstrcontrol(p, 6018, s.dir.c_str()), 0);
  ASSERT_EQ(XPRSsetstrcontrol(p, 6019, session_name), 0);
}

// A knapsack whose default search takes nodes, so that settings differ.
testlp::dense small_mip() { return testlp::knapsack(30, 5, 3); }

void tune_small_mip(XPRSprob p, const scratch& out, const char* name) {
  ASSERT_EQ(testlp::load(p, small_mip()), 0);
  direct_output(p, out, name);
  // Control 8364 is the tuner's total time in seconds. The tests want every run optimal and
  // repeatable, so the budget must be large enough that no run is cut short.
  ASSERT_EQ(XPRSsetintcontrol(p, 8364, 120), 0);
  ASSERT_EQ(XPRStune(p, "g"), 0) << testlp::last_error(p);
}

TEST(Tune, SmallMipRecordsEveryRunAndLeavesTheBestApplied) {
  scratch out;
  session s;
  tune_small_mip(s.p, out, "mip");

  const records r = read_records(out.dir + "/mip/results.txt");
  ASSERT_GE(r.runs.size(), 5u);
  EXPECT_EQ(r.runs[0][SETTINGS], "baseline");
  double optimum = NAN;
  long best_nodes = -1, best_iters = -1;
  for (const auto& run : r.runs) {
    ASSERT_EQ(run.size(), 11u);
    ASSERT_EQ(run[STATUS], "optimal") << run[SETTINGS];
    // Every run reaches the same optimum.
    if (std::isnan(optimum)) optimum = std::stod(run[OBJECTIVE]);
    EXPECT_NEAR(std::stod(run[OBJECTIVE]), optimum, 1e-6) << run[SETTINGS];
    EXPECT_EQ(run[GAP].substr(0, 1), "0");
  }
  // The best run has the fewest iterations, and among those the fewest
  // nodes; a tie goes to the earlier run.
  const auto& best = r.runs.at(r.best - 1);
  best_nodes = std::stol(best[NODES]);
  best_iters = std::stol(best[SIMPLEX]);
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    long n = std::stol(r.runs[i][NODES]), it = std::stol(r.runs[i][SIMPLEX]);
    // Iterations decide first. If the best run has 200 iterations and 10 nodes, a run with 201 and
    // 3 passes, one with 200 and 12 passes, but one with 200 and 9 fails.
    EXPECT_TRUE(it > best_iters || (it == best_iters && n >= best_nodes)) << r.runs[i][SETTINGS];
    // Only runs before the best one: a full tie there would mean that the earlier run should have
    // won.
    if (i + 1 < r.best) {
      EXPECT_FALSE(n == best_nodes && it == best_iters) << r.runs[i][SETTINGS];
    }
  }
  EXPECT_EQ(r.best_settings, best[SETTINGS]);
  expect_applied(s.p, r.best_settings);
  // The tuner's own limits and logs are not left behind.
  EXPECT_EQ(iattr(s.p, 1011), 0);
  // Both start from values other than the expected ones, so a getter that writes nothing fails the
  // checks.
  int maxtime = -1, miplog = 0;
  XPRSgetintcontrol(s.p, 8020, &maxtime);
  XPRSgetintcontrol(s.p, 8028, &miplog);
  EXPECT_EQ(maxtime, 0);
  EXPECT_EQ(miplog, -100);

  // The solve that follows runs under the best setting and does its work.
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), 6);
  EXPECT_NEAR(dattr(s.p, 2003), optimum, 1e-6);
  // Equal node counts show that the winning controls are really in force, as the search repeats
  // the recorded run.
  EXPECT_EQ(iattr(s.p, 1013), best_nodes);

  // The same tuning of a fresh copy makes the same records but for the times.
  XPRSprob copy = nullptr;
  // A separate problem, so nothing left behind by the first tuning can influence the second.
  ASSERT_EQ(XPRScreateprob(&copy), 0);
  tune_small_mip(copy, out, "again");
  const records again = read_records(out.dir + "/again/results.txt");
  ASSERT_EQ(again.runs.size(), r.runs.size());
  EXPECT_EQ(again.best, r.best);
  for (std::size_t i = 0; i < r.runs.size(); ++i)
    for (int f : {SETTINGS, STATUS, OBJECTIVE, NODES, SIMPLEX, BARRIER})
      EXPECT_EQ(again.runs[i][f], r.runs[i][f]) << i;
}

TEST(Tune, LinearProblemTriesOnlyControlsThatAct) {
  scratch out;
  session s;
  // min x + y, x + 2y >= 4, 3x + y >= 6
  ASSERT_EQ(testlp::load(s.p, {{1, 1}, {{1, 2}, {3, 1}}, "GG", {4, 6}, {}, {}, {}, ""}), 0);
  direct_output(s.p, out, "lp");
  ASSERT_EQ(XPRStune(s.p, ""), 0) << testlp::last_error(s.p);
  const records r = read_records(out.dir + "/lp/results.txt");
  ASSERT_GE(r.runs.size(), 4u);
  for (const auto& run : r.runs) {
    EXPECT_EQ(run[STATUS], "optimal") << run[SETTINGS];
    // Both rows are tight at x = 1.6, y = 1.2: 1.6 + 2.4 = 4 and 4.8 + 1.2 = 6, with objective
    // 2.8.
    EXPECT_NEAR(std::stod(run[OBJECTIVE]), 2.8, 1e-9);
    std::istringstream in(run[SETTINGS]);
    std::string pair;
    while (in >> pair) {
      if (pair == "baseline") continue;
      const std::string name = pair.substr(0, pair.find('='));
      for (const auto& d : opt::param_table())
        if (name == d.name) {
          EXPECT_TRUE(d.acted) << name;
        }
    }
  }
  // The whole file is searched, not just the winner, since it is enough that the algorithm was
  // tried.
  EXPECT_NE(slurp(out.dir + "/lp/results.txt").find("DEFAULTALG=4"), std::string::npos);
  expect_applied(s.p, r.best_settings);

  // Flags that name the algorithm leave DEFAULTALG alone.
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6019, "primal"), 0);
  ASSERT_EQ(XPRStune(s.p, "p"), 0) << testlp::last_error(s.p);
  EXPECT_EQ(slurp(out.dir + "/primal/results.txt").find("DEFAULTALG"), std::string::npos);
}

TEST(Tune, QuadraticProblemRunsTheBaselineOnly) {
  scratch out;
  session s;
  // min x^2 + y^2 - 2x, x + y >= 3, x - y <= 1: optimum 1 at (2, 1).
  testqp::problem q;
  q.d = {{-2, 0}, {{1, 1}, {1, -1}}, "GL", {3, 1}, {}, {}, {}, ""};
  // Diagonal terms count half, so 2 stands for x^2 and y^2. At (2, 1) the objective is 4 + 1 - 4 =
  // 1.
  q.qobj = {{0, 0, 2}, {1, 1, 2}};
  ASSERT_EQ(testqp::load(s.p, q), 0);
  direct_output(s.p, out, "qp");
  ASSERT_EQ(XPRStune(s.p, ""), 0) << testlp::last_error(s.p);
  const records r = read_records(out.dir + "/qp/results.txt");
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_EQ(r.runs[0][STATUS], "optimal");
  EXPECT_NEAR(std::stod(r.runs[0][OBJECTIVE]), 1, 1e-6);
  EXPECT_EQ(r.best_settings, "baseline");
}

TEST(Tune, TunerTimeBoundsEveryRun) {
  scratch out;
  session s;
  // Feasible points are rare: no setting finishes in a second.
  ASSERT_EQ(testlp::load(s.p, testlp::market_split(40, 4, 7)), 0);
  direct_output(s.p, out, "hard");
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8364, 3), 0);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(XPRStune(s.p, "g"), 0) << testlp::last_error(s.p);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const records r = read_records(out.dir + "/hard/results.txt");
  ASSERT_FALSE(r.runs.empty());
  double recorded = 0;
  int not_run = 0;
  for (const auto& run : r.runs) {
    // Only the start is compared, because the reason follows it. These runs are left out of the
    // time sums.
    if (run[STATUS].rfind("not run", 0) == 0) {
      ++not_run;
      continue;
    }
    EXPECT_NE(run[LIMIT], "none");
    EXPECT_LE(std::stod(run[TIME]), std::stod(run[LIMIT]) + 1.0) << run[SETTINGS];
    recorded += std::stod(run[TIME]);
  }
  // Proves that the budget ran out with settings still waiting; otherwise the time checks would
  // say little.
  EXPECT_GT(not_run, 0);
  // A stop is obeyed at the next event; allow a second for that.
  EXPECT_LE(recorded, 3 + 1.0);
  // Wall time also covers the tuner's work between runs, so it gets one second more than the sum
  // of the recorded times.
  EXPECT_LE(took, 3 + 2.0);
}

TEST(Tune, InterruptEndsTheTuning) {
  scratch out;
  session s;
  ASSERT_EQ(testlp::load(s.p, testlp::market_split(40, 4, 7)), 0);
  direct_output(s.p, out, "stop");
  // The problem is too hard to finish in half a second, so the interrupt arrives during the
  // baseline run and the remaining settings are never started.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XPRSinterrupt(s.p, 2);
  });
  const int rc = XPRStune(s.p, "g");
  // Joined before any ASSERT, because a failed one returns from the test, and destroying a thread
  // that is still joinable ends the whole program.
  stopper.join();
  ASSERT_EQ(rc, 0) << testlp::last_error(s.p);
  const records r = read_records(out.dir + "/stop/results.txt");
  ASSERT_GE(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0][STATUS], "failed: interrupted");
  for (std::size_t i = 1; i < r.runs.size(); ++i)
    EXPECT_EQ(r.runs[i][STATUS], "not run: interrupted") << r.runs[i][SETTINGS];
  // With no finished run to choose from, the baseline remains the best.
  EXPECT_EQ(r.best, 1);
  // The next solve is not stopped by the tuner's interrupt.
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8018, 50), 0);
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1013), 50);
}

TEST(Tune, MethodFileListsTheSettingsTried) {
  scratch out;
  session s;
  ASSERT_EQ(testlp::load(s.p, small_mip()), 0);
  direct_output(s.p, out, "file");
  // Comments and blank lines are skipped, names match in either case, and a control's number works
  // as its name: 8427 comes back as HEUREMPHASIS. Three settings are listed but one equals the
  // baseline, so with the baseline itself there are three runs.
  const std::string methods = out.write("methods.txt",
                                        "# cuts, then heuristics\n"
                                        "CUTSTRATEGY=0\n"
                                        "\n"
                                        "cutstrategy=1 8427=0   # root cuts, no heuristics\n"
                                        "HEUREMPHASIS=-1\n");  // the baseline again: left out
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6017, methods.c_str()), 0) << testlp::last_error(s.p);
  ASSERT_EQ(XPRStune(s.p, "g"), 0) << testlp::last_error(s.p);
  const records r = read_records(out.dir + "/file/results.txt");
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0][SETTINGS], "baseline");
  EXPECT_EQ(r.runs[1][SETTINGS], "CUTSTRATEGY=0");
  EXPECT_EQ(r.runs[2][SETTINGS], "CUTSTRATEGY=1 HEUREMPHASIS=0");
  expect_applied(s.p, r.best_settings);
}

// text is the method file's whole content and reason a part of the expected message. what becomes
// the test's name, so it may hold only letters, digits and underscores and must be unique.
struct bad_method_case {
  const char* what;
  const char* text;
  const char* reason;
};

class BadMethodFile : public ::testing::TestWithParam<bad_method_case> {};

// The file is checked as soon as the control names it, not first when tuning starts. After a
// refusal the control still holds its earlier, empty value.
TEST_P(BadMethodFile, IsRefusedWhenNamedWithTheReason) {
  scratch out;
  session s;
  const std::string path = out.write("m.txt", GetParam().text);
  ASSERT_NE(XPRSsetstrcontrol(s.p, 6017, path.c_str()), 0);
  const std::string err = testlp::last_error(s.p);
  EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
  EXPECT_NE(err.find("m.txt"), std::string::npos) << err;
  // Starts nonempty so that the final comparison fails if the getter leaves the buffer alone.
  char value[64] = "x";
  ASSERT_EQ(XPRSgetstringcontrol(s.p, 6017, value, sizeof value), 0);
  EXPECT_STREQ(value, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMethodFile,
    ::testing::Values(
        bad_method_case{"NoEquals", "CUTSTRATEGY 0\n",
                        "line 1: \"CUTSTRATEGY\" is not of the form"},
        bad_method_case{"UnknownName", "\nCUTS=0\n", "line 2: \"CUTS\" is not a control"},
        bad_method_case{"StoredOnly", "DUALIZE=0\n", "DUALIZE (8144) is stored only"},
        bad_method_case{"OwnedByTuner", "MAXTIME=5\n", "MAXTIME (8020) cannot be tuned"},
        bad_method_case{"OutOfRange", "CUTSTRATEGY=9\n", "outside the range"},
        bad_method_case{"NotAnInteger", "CUTSTRATEGY=1.5\n", "\"1.5\" is not an integer"},
        bad_method_case{"Twice", "CUTSTRATEGY=0 8138=1\n", "control 8138 is set twice"},
        bad_method_case{"StringControl", "TUNEROUTPUTPATH=x\n", "not an integer or double"}),
    [](const auto& info) { return std::string(info.param.what); });

// The steps share one session, so each has to undo the cause of the previous failure before it
// sets up its own; otherwise the earlier error could be reported again.
TEST(Tune, FailuresSayWhy) {
  scratch out;
  session s;
  // No problem loaded.
  EXPECT_NE(XPRStune(s.p, ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("XPRStune: no problem is loaded"), std::string::npos);
  // An output path that is a regular file.
  ASSERT_EQ(testlp::load(s.p, {{1}, {{1}}, "G", {1}, {}, {}, {}, "B"}), 0);
  const std::string file = out.write("plain", "");
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6018, file.c_str()), 0);
  EXPECT_NE(XPRStune(s.p, ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("XPRStune: cannot create the folder"), std::string::npos)
      << testlp::last_error(s.p);
  // A method file that went away after it was named.
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6018, out.dir.c_str()), 0);
  // The file has to exist and be valid while the control is set, since naming it already reads it.
  // Removing it afterwards shows that the tuner reads it again.
  const std::string methods = out.write("gone.txt", "PRESOLVE=0\n");
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6017, methods.c_str()), 0);
  std::filesystem::remove(methods);
  EXPECT_NE(XPRStune(s.p, ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("gone.txt\" cannot be read"), std::string::npos)
      << testlp::last_error(s.p);
  // The baseline's failure fails the tuner and leaves the controls alone.
  ASSERT_EQ(XPRSsetstrcontrol(s.p, 6017, ""), 0);
  // Single integers passed as arrays of length one: row 0 becomes an indicator row on column 0.
  // The problem still loads, but the tuner's first run fails.
  int row = 0, col = 0, comp = 1;
  ASSERT_EQ(XPRSsetindicators(s.p, 1, &row, &col, &comp), 0);
  EXPECT_NE(XPRStune(s.p, ""), 0);
  EXPECT_NE(testlp::last_error(s.p).find("the run with the controls as set failed"),
            std::string::npos)
      << testlp::last_error(s.p);
}

}  // namespace
