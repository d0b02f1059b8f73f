// Each control the engines act on, shown on a problem where it must change
// the outcome.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/problems.h"

namespace {

using testlp::dattr;
using testlp::iattr;
using testlp::session;

// A knapsack whose search needs thousands of nodes, and a market split whose
// feasible points the heuristics do not find.
testlp::dense many_nodes() { return testlp::knapsack(60, 10, 7); }
testlp::dense no_incumbent() { return testlp::market_split(40, 4, 7); }

// The problem is a function pointer, so the matrix is built inside the test that uses it. Controls
// come in two lists because integers and doubles have separate setters. Expected statuses: 3 is
// stopped without a solution, 4 stopped with one, 5 nothing found by a finished search, 6
// complete.
struct mip_limit_case {
  const char* what;
  testlp::dense (*problem)();
  std::vector<std::pair<int, int>> int_controls;
  std::vector<std::pair<int, double>> dbl_controls;
  int mipstatus;
};

class MipLimit : public ::testing::TestWithParam<mip_limit_case> {};

// Loads the problem before making the settings, then checks more than the status: a status that
// promises a solution must come with one, and a status that denies it must not.
TEST_P(MipLimit, EndsTheSearchWithItsStatus) {
  const auto& c = GetParam();
  session s;
  ASSERT_EQ(testlp::load(s.p, c.problem()), 0);
  for (auto [k, v] : c.int_controls) ASSERT_EQ(XPRSsetintcontrol(s.p, k, v), 0) << k;
  for (auto [k, v] : c.dbl_controls) ASSERT_EQ(XPRSsetdblcontrol(s.p, k, v), 0) << k;
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  EXPECT_EQ(iattr(s.p, 1011), c.mipstatus);
  // The buffer of 100 covers the 60 columns of many_nodes, the problem used by the rows expecting
  // 4. The bound must be strictly below the incumbent, as these are minimisations and a closed gap
  // would mean a complete search.
  if (c.mipstatus == 4) {
    double x[100];
    EXPECT_EQ(XPRSgetmipsol(s.p, x, nullptr), 0);
    EXPECT_LT(dattr(s.p, 2004), dattr(s.p, 2003)) << "the bound stays below the incumbent";
  }
  // Without a solution the fetch has to report failure by its return code, even when the caller
  // passes no buffers.
  if (c.mipstatus == 3) {
    EXPECT_NE(XPRSgetmipsol(s.p, nullptr, nullptr), 0);
  }
}

// The gap rows stop early because the optimum is about -2213: a relative gap of 0.02 allows
// roughly 44 and the absolute row allows 100. In the second row, 8427 = 0 turns the heuristics
// off, so five nodes have to end without a solution.
INSTANTIATE_TEST_SUITE_P(
    Controls, MipLimit,
    ::testing::Values(
        mip_limit_case{"node_limit_with_incumbent", many_nodes, {{8018, 5}}, {}, 4},
        mip_limit_case{"node_limit_without_incumbent", no_incumbent, {{8018, 5}, {8427, 0}}, {}, 3},
        mip_limit_case{"time_limit", no_incumbent, {{8020, 1}}, {}, 3},
        mip_limit_case{"relative_gap_stop", many_nodes, {}, {{7020, 0.02}}, 4},
        mip_limit_case{"absolute_gap_stop", many_nodes, {}, {{7019, 100}}, 4},
        mip_limit_case{"solution_limit", many_nodes, {{8021, 1}}, {}, 4},
        // a cutoff below the optimum (-2213) leaves nothing to find
        mip_limit_case{"cutoff", many_nodes, {}, {{7013, -2250}}, 5},
        mip_limit_case{"complete_search", many_nodes, {}, {}, 6},
        mip_limit_case{"two_threads", many_nodes, {{8079, 2}}, {}, 6},
        mip_limit_case{"no_cuts_no_heuristics_no_presolve",
                       many_nodes,
                       {{8138, 0}, {8427, 0}, {8011, 0}},
                       {},
                       6}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Controls, CompleteSearchesAgree) {
  // One control is changed at a time in a new session: cuts at 0 and at 3, heuristics at 2, and
  // two threads. The objective is compared exactly, so even a tiny drift from -2213 fails.
  for (auto [k, v] : std::vector<std::pair<int, int>>{{8138, 0}, {8138, 3}, {8427, 2}, {8079, 2}}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, k, v), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(dattr(s.p, 2003), -2213) << k << "=" << v;
  }
}

// Cutoff offsets demand that each new solution improve by that much: large
// ones end the search at a worse solution.
TEST(Controls, CutoffOffsetsSkipSmallImprovements) {
  // With an offset of -200, an incumbent already below -2013 ends the search, because the next one
  // would have to be below -2213 and none exists. The second pair asks for a relative improvement
  // instead.
  for (auto [control, value] : std::vector<std::pair<int, double>>{{7012, -200}, {7014, 0.1}}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, control, value), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    // Confirms that a solution was found first. Without this, an objective attribute that was
    // never filled in could also compare greater than -2213.
    ASSERT_EQ(iattr(s.p, 1017) > 0, true);
    EXPECT_GT(dattr(s.p, 2003), -2213) << control;
  }
}

// The engine rounds values it accepts as integral; a loose tolerance must not
// round a feasible problem into an infeasible one.
TEST(Controls, LooseIntegerToleranceKeepsTheOptimum) {
  // At 0.5 any number is within tolerance of some integer, so the setting taken literally would
  // accept every relaxation. The optimum must still come out exactly, with the status of a
  // complete search.
  for (double tol : {1e-3, 0.1, 0.5}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, 7009, tol), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(iattr(s.p, 1011), 6) << tol;
    EXPECT_EQ(dattr(s.p, 2003), -2213) << tol;
  }
}

TEST(Controls, FeasibilityToleranceDecidesFeasibility) {
  // x <= 1 and x >= 1 + 1e-4
  for (auto [tol, status] : std::vector<std::pair<double, int>>{{1e-6, 2}, {1e-3, 1}}) {
    // The bound and the row miss each other by 1e-4, which lies between the two tolerances: at
    // 1e-6 the problem is infeasible (2), at 1e-3 it is optimal (1). Both presolve settings are
    // tried, since presolve can judge feasibility before the simplex does.
    for (int presolve : {1, 0}) {
      session s;
      ASSERT_EQ(testlp::load(s.p, {{1}, {{1}}, "G", {1 + 1e-4}, {}, {0}, {1}, ""}), 0);
      ASSERT_EQ(XPRSsetdblcontrol(s.p, 7003, tol), 0);
      XPRSsetintcontrol(s.p, 8011, presolve);
      ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
      EXPECT_EQ(iattr(s.p, 1010), status) << tol << " presolve " << presolve;
    }
  }
}

TEST(Controls, PresolveOffChangesIterationCounts) {
  std::string path = testlp::sample("e226");
  if (path.empty()) GTEST_SKIP();
  // Indexed by the presolve value itself, so iters[0] is the count with presolve off.
  int iters[2];
  for (int presolve : {1, 0}) {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8011, presolve), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(iattr(s.p, 1010), 1);
    // The optimum must be the same either way; only the iteration count may show that presolve was
    // at work.
    EXPECT_NEAR(dattr(s.p, 2001), -18.75192906, 1e-6);
    iters[presolve] = iattr(s.p, 1009);
  }
  EXPECT_NE(iters[0], iters[1]);
}

TEST(Controls, IterationLimitsLeaveTheSolveUnfinished) {
  std::string path = testlp::sample("e226");
  if (path.empty()) GTEST_SKIP();
  // Control 8007 limits the dual and primal simplex, and 8045 limits the barrier chosen by "b".
  for (auto [control, flags] :
       std::vector<std::pair<int, const char*>>{{8007, "d"}, {8007, "p"}, {8045, "b"}}) {
    session s;
    ASSERT_EQ(testlp::load_mps(s.p, path), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, control, 5), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
    EXPECT_EQ(iattr(s.p, 1010), 4) << flags;
    // The count is read from 1009 for the simplex and from 5001 for the barrier. The limit set is
    // 5, and the check allows 6 to leave room for one step beyond it.
    EXPECT_LE(iattr(s.p, control == 8007 ? 1009 : 5001), 6) << flags;
    // Sized for the 282 columns of e226. The fetch must succeed although the solve is unfinished.
    double x[282];
    EXPECT_EQ(XPRSgetlpsol(s.p, x, nullptr, nullptr, nullptr), 0) << "whatever solution exists";
  }
}

// min x + y s.t. x + 2y >= 4, 3x + y >= 6: optimum 2.8. A cutoff of 2.5
// cannot be reached: the dual simplex stops on it, the primal simplex ends
// optimal but worse than the cutoff.
TEST(Controls, LpCutoffStatuses) {
  // Both rows are tight at x = 1.6, y = 1.2, which gives 2.8. The dual simplex climbs towards that
  // value from below and so passes 2.5 on the way, while the primal comes down from above and
  // never reaches it.
  for (auto [flags, status] : std::vector<std::pair<const char*, int>>{{"d", 6}, {"p", 3}}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, {{1, 1}, {{1, 2}, {3, 1}}, "GG", {4, 6}, {}, {}, {}, ""}), 0);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, 7013, 2.5), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8011, 0), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, flags), 0);
    EXPECT_EQ(iattr(s.p, 1010), status) << flags;
  }
  // The costs are -1 when minimising and +1 when maximising, so the optimum is -2.8 or 2.8 at the
  // same point. The cutoffs of -2 and 2 are both beaten, and the status stays optimal.
  for (int sense : {1, -1}) {  // a cutoff that the optimum beats changes nothing
    session s;
    ASSERT_EQ(
        testlp::load(
            s.p, {{-1.0 * sense, -1.0 * sense}, {{1, 2}, {3, 1}}, "LL", {4, 6}, {}, {}, {}, ""}),
        0);
    XPRSchgobjsense(s.p, sense);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, 7013, sense > 0 ? -2 : 2), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, "d"), 0);
    EXPECT_EQ(iattr(s.p, 1010), 1) << sense;
  }
}

// max 5a + 4b + 3c, 2a + 3b + c <= 4 over binaries: optimum 8. A cutoff
// is a value to beat in the problem's own sense.
TEST(Controls, MipCutoffOfAMaximisation) {
  // Taking a and c uses 3 of the 4 units and gives 8, while b with c gives only 7. The value 8
  // beats 7.5, so the search completes with 6; it does not beat 9, so the status is 5.
  for (auto [cutoff, status] : std::vector<std::pair<double, int>>{{7.5, 6}, {9, 5}}) {
    session s;
    ASSERT_EQ(testlp::load(s.p, {{5, 4, 3}, {{2, 3, 1}}, "L", {4}, {}, {}, {}, "BBB"}), 0);
    ASSERT_EQ(XPRSchgobjsense(s.p, XPRS_OBJ_MAXIMIZE), 0);
    ASSERT_EQ(XPRSsetdblcontrol(s.p, 7013, cutoff), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(iattr(s.p, 1011), status) << cutoff;
  }
}

// Collects what the message callback receives. Here lines counts messages, and as long as
// interrupt is set each message asks for a stop, so a test must clear it before a solve that
// should finish.
struct captured {
  std::string text;
  int lines = 0;
  int flushes = 0;
  XPRSprob interrupt = nullptr;  // interrupt the solve on the first line
};

// A negative type is a request to flush and carries no text to store, so it is counted and the
// function returns before touching msg or len.
void capture(XPRSprob, void* data, const char* msg, int len, int type) {
  auto* c = static_cast<captured*>(data);
  if (type < 0) {
    ++c->flushes;
    return;
  }
  c->text.append(msg, len).append("\n");
  ++c->lines;
  if (c->interrupt) XPRSinterrupt(c->interrupt, 2);
}

TEST(Controls, OutputLogSilencesTheMessages) {
  for (int outputlog : {1, 0}) {
    session s;
    captured c;
    // The callback and the log control are in place before the load, so messages from loading are
    // covered as well.
    ASSERT_EQ(XPRSaddcbmessage(s.p, capture, &c, 0), 0);
    ASSERT_EQ(XPRSsetintcontrol(s.p, 8035, outputlog), 0);
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(c.lines > 0, outputlog == 1) << c.text;
    // Flush requests must arrive under both settings: the control silences the text and nothing
    // else.
    EXPECT_GE(c.flushes, 1);
  }
}

TEST(Controls, NetworkRequestIsAnsweredInTheLog) {
  session s;
  captured c;
  XPRSaddcbmessage(s.p, capture, &c, 0);
  XPRSsetintcontrol(s.p, 8035, 1);
  ASSERT_EQ(testlp::load(s.p, {{1}, {{1}}, "G", {1}, {}, {}, {}, ""}), 0);
  // The request is not an error: the call returns 0 and the explanation appears only as a message,
  // which is why the log is switched on first.
  ASSERT_EQ(XPRSlpoptimize(s.p, "n"), 0);
  EXPECT_NE(c.text.find("Network simplex is not available"), std::string::npos) << c.text;
}

TEST(Interrupt, FromTheMessageCallbackStopsAnLp) {
  std::string path = testlp::sample("e226");
  if (path.empty()) GTEST_SKIP();
  session s;
  captured c;
  c.interrupt = s.p;
  XPRSaddcbmessage(s.p, capture, &c, 0);
  // The interrupt is raised from inside the callback, so without the log there would be no message
  // to trigger it.
  XPRSsetintcontrol(s.p, 8035, 1);
  XPRSsetintcontrol(s.p, 8011, 0);
  ASSERT_EQ(testlp::load_mps(s.p, path), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 4);
  // Clearing the pointer stops further requests. The second solve then reaches the optimum only if
  // the earlier interrupt did not linger in the problem.
  c.interrupt = nullptr;
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0) << "the flag is cleared after the stopped call";
  EXPECT_EQ(iattr(s.p, 1010), 1);
}

TEST(Interrupt, FromASecondThreadStopsASearchPromptly) {
  session s;
  ASSERT_EQ(testlp::load(s.p, no_incumbent()), 0);
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8020, 60), 0);  // only a backstop
  auto start = std::chrono::steady_clock::now();
  std::thread stopper([&] {
    // The pause gives the search time to get under way before the interrupt arrives from the other
    // thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XPRSinterrupt(s.p, 2);
  });
  ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  // Joining before the results are read ensures that the thread has finished with s.p.
  stopper.join();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(iattr(s.p, 1011), 3);
  EXPECT_LT(took, 30) << "stopped by the interrupt, not the time limit";
}

}  // namespace

namespace {

TEST(Starts, MipStartBecomesTheIncumbent) {
  // Without cuts, heuristics or nodes the search has only the root: a start
  // (all zeros, value 0) is the only incumbent it can have.
  for (bool with_start : {false, true}) {
    // Runs the same problem without and with a start. The only source of an incumbent is the start
    // itself, so the status moves from 3 to 4.
    session s;
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    XPRSsetintcontrol(s.p, 8018, 0);
    XPRSsetintcontrol(s.p, 8138, 0);
    XPRSsetintcontrol(s.p, 8427, 0);
    if (with_start) {
      // One entry for each of the 60 columns. The status returned through the pointer must be 0,
      // apart from the return code of the call.
      std::vector<double> zero(60, 0.0);
      int status = -1;
      ASSERT_EQ(XPRSloadmipsol(s.p, zero.data(), &status), 0);
      EXPECT_EQ(status, 0);
    }
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    EXPECT_EQ(iattr(s.p, 1011), with_start ? 4 : 3);
    if (with_start) {
      // The start has the value 0 and the problem is minimised, so the reported objective can be
      // better than that but not worse.
      EXPECT_LE(dattr(s.p, 2003), 0);
    }
  }
}

TEST(Messages, LogFileReceivesTheEngineLines) {
  // mkstemp writes the unique name into this buffer, so it has to be a modifiable array. The
  // descriptor is closed at once because the log is opened again by name.
  char name[] = "/tmp/xprs_logXXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    // The inner block ends the session before the file is read, so the log is complete by then.
    session s;
    XPRSsetintcontrol(s.p, 8035, 1);
    ASSERT_EQ(XPRSsetlogfile(s.p, name), 0);
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
  }
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Result - Optimal solution found"), std::string::npos)
      << text.str().substr(0, 500);
  std::remove(name);
  session s;
  // A path that cannot be opened must fail straight away, and the error text must name it.
  EXPECT_NE(XPRSsetlogfile(s.p, "/nonexistent/dir/log.txt"), 0);
  EXPECT_NE(testlp::last_error(s.p).find("/nonexistent/dir/log.txt"), std::string::npos);
}

// Every engine line goes through the callback; none reaches standard output
// directly, whatever the log level.
TEST(Messages, NothingBypassesTheCallback) {
  char name[] = "/tmp/xprs_stdoutXXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // Empties the stdio buffer before the switch, so that earlier test output does not land in the
  // temporary file and count as a leak.
  std::fflush(stdout);
  int saved = dup(1);
  // Redirects the descriptor and not just a stream, which catches printf, C++ streams and child
  // processes that inherit it.
  dup2(fd, 1);
  captured c;
  for (int miplog : {1, 3}) {
    session s;
    XPRSaddcbmessage(s.p, capture, &c, 0);
    XPRSsetintcontrol(s.p, 8035, 1);
    XPRSsetintcontrol(s.p, 8028, miplog);
    XPRSsetintcontrol(s.p, 8009, 1);
    ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, "b"), 0);
  }
  // Flushed while still redirected, so buffered leaks reach the file; then the saved descriptor is
  // put back. Reversing the two steps would send such text to the real output and hide it.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  struct stat st;
  ASSERT_EQ(fstat(fd, &st), 0);
  close(fd);
  std::ifstream in(name);
  std::stringstream leaked;
  leaked << in.rdbuf();
  std::remove(name);
  EXPECT_EQ(st.st_size, 0) << leaked.str().substr(0, 400);
  // Shows that the engines did produce output, so an empty file means the lines were routed and
  // not merely absent.
  EXPECT_GT(c.lines, 20);
}

TEST(Attributes, CountsOfTheProblem) {
  session s;
  ASSERT_EQ(testlp::load(s.p, many_nodes()), 0);
  // The knapsack call is (60, 10, 7): 60 columns and 10 rows. The attributes are available
  // straight after loading, before a solve.
  EXPECT_EQ(iattr(s.p, 1001), 10);
  EXPECT_EQ(iattr(s.p, 1018), 60);
  EXPECT_EQ(iattr(s.p, 1019), 0);
  EXPECT_EQ(iattr(s.p, 1307), 0);
  EXPECT_EQ(iattr(s.p, 1011), 0) << "no search yet";
  int v;
  // Asking for a double attribute through the integer call must be refused, not converted.
  EXPECT_NE(XPRSgetintattrib(s.p, 2001, &v), 0) << "a double attribute";
}

}  // namespace
