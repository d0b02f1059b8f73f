// Pieces of the load and report phases that a whole solve cannot reach with
// the embedded optimizer: fractional integer values, refusal layout, bad
// basis statuses, the row table.
#include "driver/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "driver/load.h"
#include "driver/refuse.h"
#include "driver/rows.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/solve_message.h"
#include "driver/status_tables.h"
#include "driver/suffixes.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/reader/kel_alloc.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// A fresh run with a loaded problem of n columns, the last `integers` of
// them linear integer ones, solve result 2, and optimize flags position 1.
load_result loaded_with_integers(int n, int integers, char flag) {
  reset_run_state();
  load_result r;
  r.problem = KEL_alloc();
  r.problem->var_count = n;
  r.problem->lin_int_count = integers;
  // The code starts at 2, so a 12 afterwards shows that the check added 10 to it.
  r.problem->solve_result = 2;
  r.optimize_flags[1] = flag;
  msg_reset();
  return r;
}

// One point and what check_integrality() must make of it: the values, the solve code and the
// message.
struct rounding_case {
  const char* what;
  int round;
  std::vector<double> x;  // last two columns integer
  std::vector<double> x_after;
  int code_after;  // from 2
  std::string message;
};

TEST(Report, IntegralityCheckFollowsTheRoundBits) {
  const std::string note = "Reducing miptol to something < maxerr might help.\n";
  // The bits of round combine: 1 stores the rounded values, 2 keeps the solve code, 4 drops the
  // message and 8 reports tiny errors as well. So 6 leaves everything as it was, and 9 rounds and
  // reports even an error of 2^-32, about 2.33e-10. In the case with round 0 the errors are 1e-07
  // and 0.5, hence a count of 2 and a maxerr of 0.5. A negative value turns the whole check off.
  const rounding_case cases[] = {
      {"default rounds and reports",
       1,
       {0.25, 2.9999999, 1},
       {0.25, 3, 1},
       12,
       "\n1 integer variables rounded (maxerr = 1e-07).\n" + note},
      {"0 reports what would be rounded",
       0,
       {0.25, 2.9999999, 4.5},
       {0.25, 2.9999999, 4.5},
       12,
       "\n2 integer variables would be rounded (maxerr = 0.5).\n" + note},
      {"6 changes neither code nor message", 6, {0.25, 2.9999999, 1}, {0.25, 2.9999999, 1}, 2, ""},
      {"2 keeps the code",
       3,
       {0, 1.5, 1},
       {0, 2, 1},
       2,
       "\n1 integer variables rounded (maxerr = 0.5).\n" + note},
      {"tiny errors pass unreported", 1, {0, 4 + 0x1p-32, 1}, {0, 4, 1}, 2, ""},
      {"8 reports tiny errors too",
       9,
       {0, 4 + 0x1p-32, 1},
       {0, 4, 1},
       12,
       "\n1 integer variables rounded (maxerr = 2.32831e-10).\n" + note},
      {"negative round: no check", -1, {0, 2.5, 1}, {0, 2.5, 1}, 2, ""},
      {"continuous columns are not checked", 1, {0.5, 3, 1}, {0.5, 3, 1}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load_result r = loaded_with_integers(3, 2, 'g');
    settings.round = c.round;
    // The check rounds in place, so it gets a copy and the table keeps its input.
    std::vector<double> x = c.x;
    check_integrality(r, x.data());
    EXPECT_EQ(x, c.x_after);
    EXPECT_EQ(r.problem->solve_result, c.code_after);
    EXPECT_EQ(std::string(msg_text()), c.message);
  }
}

TEST(Report, IntegralityIsNotCheckedUnderRelax) {
  // The only column is integer and will sit at 0.5, so a check that did run would have something
  // to find. The flag 'l' in place of 'g' marks the relaxation.
  load_result r = loaded_with_integers(1, 1, 'l');
  double x = 0.5;
  check_integrality(r, &x);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(r.problem->solve_result, 2);
}

// A MIP whose search never started (here: never optimized) reports the
// relaxation's status text and code, and no values.
TEST(Report, MipWithoutSearchReportsTheRelaxationStatus) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "xpress-report-test";
  fs::create_directories(dir);
  fs::copy_file(TEST_DATA "/../examples/knapsack.nl", dir / "knapsack.nl",
                fs::copy_options::overwrite_existing);
  reset_run_state();
  ASSERT_EQ(XPRSinit(nullptr), 0);
  ASSERT_EQ(XPRScreateprob(&run.prob), 0);
  KEL* k = KEL_alloc();
  driver_options.problem = k;
  driver_options.banner_name = "XPRESS test";
  declare_driver_suffixes();
  // Sends the report to knapsack.sol, which is read back below.
  k->vorn_flag = 1;
  // The keyword list ends at a null pointer, so this one is empty.
  char* no_phrases[] = {nullptr};
  const load_result r = load_phase(k, (dir / "knapsack").string().c_str(), no_phrases, "");
  // Confirms that the problem was loaded as a MIP. Nothing is solved between the load and the
  // report, which is what leaves the search unstarted.
  EXPECT_EQ(r.optimize_flags[1], 'g');
  report_phase(r);
  std::ifstream in(dir / "knapsack.sol");
  std::stringstream sol;
  sol << in.rdbuf();
  // Only the start of the file is compared. After the three option values come the sizes: 1 row
  // with 0 dual values, then 10 columns with 0 primal values.
  EXPECT_EQ(
      sol.str().rfind("XPRESS test: Problem has not been loaded\nNo basis.\n\nOptions\n3\n1\n1\n0\n"
                      "1\n0\n10\n0\nobjno 0 500\n",
                      0),
      0u)
      << sol.str();
  fs::remove_all(dir);
}

TEST(Report, MessageIsCutAtItsBufferAndLaterPiecesDropped) {
  msg_reset();
  std::string piece(1000, 'a');
  // These 1000 characters leave room for 23 of the next 100, which makes 1023 in all. The final
  // "c" then finds the buffer full and adds nothing.
  msg_add("%s", piece.c_str());
  msg_add("%s", std::string(100, 'b').c_str());
  msg_add("c");
  std::string m = msg_text();
  EXPECT_EQ(m.size(), 1023u);
  EXPECT_EQ(m, piece + std::string(23, 'b'));
}

TEST(Refusal, WordsWrapBeforeColumn72) {
  char buf[512];
  refusal_text(buf, sizeof buf, "XPRESS 9.2.0(41.01.01)",
               "constraint cap, which is not convex quadratic since it is a two-sided constraint.");
  EXPECT_STREQ(buf,
               "Sorry, XPRESS 9.2.0(41.01.01) cannot handle constraint cap, which is not\n"
               "convex quadratic since it is a two-sided constraint.\n");
  // A word that ends exactly at column 72 stays on the line.
  std::string b(72 - 7 - 14 - 4, 'x');  // "Sorry, " + b + " cannot handle" + " abc"
  // b has 47 characters, so 7 + 47 + 14 + 4 puts the end of "abc" exactly at column 72, and only
  // "def" moves to the next line.
  refusal_text(buf, sizeof buf, b.c_str(), "abc def");
  EXPECT_STREQ(buf, ("Sorry, " + b + " cannot handle abc\ndef\n").c_str());
}

TEST(StatusMap, BadValuesBecomeZeroAndAreReported) {
  // Two bad values are each printed. With three, only the first is printed and a closing line
  // counts the other two.
  const struct {
    std::vector<int> in;
    std::vector<int> out;
    std::string printed;
  } cases[] = {
      {{0, 1, 2, 3}, {3, 1, 4, 2}, ""},
      {{9, 1, 9},
       {0, 1, 0},
       "XPRESS driver: outgoing cstat[0] = 9\nXPRESS driver: outgoing cstat[2] = 9\n"},
      {{9, -1, 9, 1},
       {0, 0, 0, 1},
       "XPRESS driver: outgoing cstat[0] = 9\n"
       "Xpress-MP driver: 2 messages about bad outgoing cstat values suppressed.\n"},
  };
  for (const auto& c : cases) {
    std::vector<int> s = c.in;
    ::testing::internal::CaptureStdout();
    // The 3 is the largest valid status and not a table size: status 3 itself still maps to 2 in
    // the first case.
    map_statuses(s.data(), static_cast<int>(s.size()), outgoing_status_map, 3, "outgoing cstat");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(s, c.out);
  }
  // Both 6 and 4 come in as 2, while an outgoing 2 becomes 4, so a 6 does not survive the round
  // trip.
  std::vector<int> in = {6, 2, 5, 4};
  map_statuses(in.data(), 4, incoming_status_map, 7, "incoming cstat");
  EXPECT_EQ(in, (std::vector<int>{2, 3, 0, 2}));
}

TEST(Rows, BoundsGiveTypeRightHandSideAndRange) {
  // A lower and an upper bound for each row in turn. The range row (1, 5) takes its upper end 5 as
  // right-hand side and the width 4 as range, and the free row gets right-hand side 0.
  const double bounds[] = {-inf, inf, 2, inf, 3, 3, -inf, 4, 1, 5};
  char type[5];
  // The zeros are what rows other than R must still show after the call.
  double rhs[5], range[5] = {0, 0, 0, 0, 0};
  make_rows(5, bounds, type, rhs, range);
  // type has no terminating null, so the length is passed explicitly.
  EXPECT_EQ(std::string(type, 5), "NGELR");
  EXPECT_EQ(std::vector<double>(rhs, rhs + 5), (std::vector<double>{0, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<double>(range, range + 5), (std::vector<double>{0, 0, 0, 0, 4}));
}

// Bounds of 1e20 and more are the optimizer's infinity: a range with an upper
// end of 1e100 is a G row that keeps its lower end.
TEST(Rows, HugeBoundsAreInfinite) {
  // The last row has equal bounds, yet it is G and not E, because an upper end of 1e100 counts as
  // infinite and its lower end is kept as the right-hand side. The third row, (-1e30, 1e20), is
  // infinite on both sides and so becomes N.
  const double bounds[] = {5, 1e100, -1e20, 4, -1e30, 1e20, 1e100, 1e100};
  char type[4];
  double rhs[4], range[4] = {0, 0, 0, 0};
  make_rows(4, bounds, type, rhs, range);
  EXPECT_EQ(std::string(type, 4), "GLNG");
  EXPECT_EQ(std::vector<double>(rhs, rhs + 4), (std::vector<double>{5, 4, 0, 1e100}));
  EXPECT_EQ(std::vector<double>(range, range + 4), (std::vector<double>{0, 0, 0, 0}));
}

TEST(StatusTables, TextsAndCodes) {
  EXPECT_STREQ(lp_status_row(8)->text, "Problem is not convex");
  EXPECT_EQ(lp_status_row(8)->code, 510);
  // A status without a row gives a null pointer, so the result must be tested before its text or
  // code is read.
  EXPECT_EQ(lp_status_row(9), nullptr);
  EXPECT_EQ(mip_status_row(4)->code, 102);
  EXPECT_EQ(mip_status_row(8), nullptr);
}

}  // namespace
