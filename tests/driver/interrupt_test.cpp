// Interrupts during the solve: counted, the fourth abandons; what an
// abandoned run leaves behind.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/run.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// Tells whether SIGINT reached the handler that was in place before interrupts_on().
int previous_calls = 0;
void previous_handler(int) { ++previous_calls; }

TEST(Interrupts, FourthInterruptAbandonsAndThePreviousHandlerComesBack) {
  reset_run_state();
  // Has to precede interrupts_on(): installed later, it would replace the driver's handler, and
  // there would be nothing to bring back.
  std::signal(SIGINT, previous_handler);
  interrupts_on();
  ::testing::internal::CaptureStdout();
  for (int i = 1; i <= 3; ++i) {
    // raise() returns only after the handler has run, so the counter can be checked at once
    // without waiting.
    std::raise(SIGINT);
    EXPECT_EQ(run.break_count.load(), i);
    EXPECT_FALSE(run.abandoned.load()) << i;
  }
  std::raise(SIGINT);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(run.abandoned.load());
  std::string once = "\n<BREAK> (xpress)\n";
  EXPECT_EQ(out, once + once + once + once);
  // Still 0 after four interrupts: while the driver's handler is installed it does not pass them
  // on.
  EXPECT_EQ(previous_calls, 0);

  interrupts_off();
  std::raise(SIGINT);
  EXPECT_EQ(previous_calls, 1);
  // The handler belongs to the whole process, so the default is put back for the tests that
  // follow.
  std::signal(SIGINT, SIG_DFL);
}

TEST(Interrupts, AbandonedInteractiveRunPrintsBreakReceived) {
  reset_run_state();
  KEL* k = KEL_alloc();
  // Starts negative so that the check below proves finish_abandoned() stored a time.
  double solve_end = -1;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(finish_abandoned(k, solve_end), 1);
  EXPECT_GE(solve_end, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Break received.\n");
}

TEST(Interrupts, AbandonedVornRunWritesBreakSolution) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "xpress-abandon-test";
  fs::create_directories(dir);
  // The solution file is written beside the problem, so the run works on a copy and the examples
  // folder stays unchanged.
  fs::copy_file(TEST_DATA "/../examples/diet.nl", dir / "diet.nl",
                fs::copy_options::overwrite_existing);
  reset_run_state();
  KEL* k = KEL_alloc();
  std::FILE* f = jac0dim((dir / "diet").string().c_str(), 0);
  std::fclose(f);
  // With this flag the break is reported through diet.sol and status 0, where the interactive run
  // above prints a line and returns 1.
  k->vorn_flag = 1;
  double solve_end = -1;
  ::testing::internal::CaptureStdout();
  int status = finish_abandoned(k, solve_end);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(k->solve_result, 520);
  std::ifstream in(dir / "diet.sol");
  std::stringstream sol;
  sol << in.rdbuf();
  // rfind with position 0 can match only at the start, so this tests that the file begins with the
  // break message.
  EXPECT_EQ(sol.str().rfind("Break!\n", 0), 0u) << sol.str();
  EXPECT_NE(sol.str().find("objno 0 520\n"), std::string::npos) << sol.str();
  fs::remove_all(dir);
}

}  // namespace
