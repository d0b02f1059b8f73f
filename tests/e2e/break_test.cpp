// Interrupts sent to a running solve of a hard MIP: the first asks the
// optimizer to stop and the run reports what it has; the fourth abandons the
// solve.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/spawn.h"

namespace {

const std::string market_split = TEST_DATA "/e2e/data/market_split";

int breaks(const std::string& out) {
  int n = 0;
  for (std::size_t at = 0; (at = out.find("<BREAK> (xpress)", at)) != std::string::npos; ++at) ++n;
  return n;
}

// Reading and loading take milliseconds; after this the search is under way
// and the interrupt handler is in place.
void wait_until_solving(const running_xpress&) {
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

// Sends the next interrupt once the driver has acknowledged the previous one,
// so that none merges into a pending one.
void interrupt(const running_xpress& r, int nth) {
  ::kill(r.pid, SIGINT);
  for (int i = 0; i < 20000 && breaks(output_so_far(r)) < nth; ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
}

TEST(Break, FirstInterruptStopsTheSearchAndTheRunReports) {
  temp_dir dir;
  running_xpress r =
      start_xpress({"xpress", "-o", dir.path() + "/ms.sol", market_split, "-VORN"}, dir.path());
  wait_until_solving(r);
  interrupt(r, 1);
  program_result res = wait_xpress(r);
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(breaks(res.out), 1);
  sol_file f = read_sol_text(read_file(dir.path() + "/ms.sol"));
  ASSERT_TRUE(f.ok) << f.error;
  ASSERT_GE(f.message.size(), 2u);
  // Stopped early: MIP status 3 (nothing found yet) or 4 (an incumbent).
  bool none = f.message[0].find(": Global search incomplete - no integer solution found") !=
              std::string::npos;
  bool some = !none && f.message[0].find(": Global search incomplete") != std::string::npos;
  EXPECT_TRUE(none || some) << f.message[0];
  EXPECT_EQ(f.solve_result, none ? 401 : 102);
  EXPECT_EQ(f.primal_count, none ? 0 : 48);
}

TEST(Break, FourthInterruptAbandonsTheSolve) {
  // The optimizer may finish stopping between the first interrupt and the
  // fourth; then the run reports normally, and the test tries again.
  bool abandoned = false;
  for (int attempt = 0; attempt < 8 && !abandoned; ++attempt) {
    temp_dir dir;
    running_xpress r =
        start_xpress({"xpress", "-o", dir.path() + "/ms.sol", market_split, "-VORN"}, dir.path());
    wait_until_solving(r);
    for (int n = 1; n <= 4; ++n) interrupt(r, n);
    program_result res = wait_xpress(r);
    EXPECT_EQ(res.status, 0);
    sol_file f = read_sol_text(read_file(dir.path() + "/ms.sol"));
    ASSERT_TRUE(f.ok) << f.error;
    if (f.message != std::vector<std::string>{"Break!"}) {
      EXPECT_NE(f.message[0].find("Global search incomplete"), std::string::npos);
      continue;
    }
    abandoned = true;
    EXPECT_EQ(breaks(res.out), 4);
    EXPECT_EQ(f.solve_result, 520);
    EXPECT_EQ(f.objno, 0);
    EXPECT_EQ(f.primal_count, 0);
    EXPECT_EQ(f.dual_count, 0);
  }
  EXPECT_TRUE(abandoned);
}

TEST(Break, FourthInterruptWithoutVornPrintsBreakReceived) {
  bool abandoned = false;
  for (int attempt = 0; attempt < 8 && !abandoned; ++attempt) {
    temp_dir dir;
    running_xpress r = start_xpress({"xpress", market_split}, dir.path());
    wait_until_solving(r);
    for (int n = 1; n <= 4; ++n) interrupt(r, n);
    program_result res = wait_xpress(r);
    if (res.out.find("Break received.\n") == std::string::npos) continue;
    abandoned = true;
    EXPECT_EQ(res.status, 1);
  }
  EXPECT_TRUE(abandoned);
}

}  // namespace
