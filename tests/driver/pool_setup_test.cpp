// The pool set-up's controls: heuristics off and the presolve bits that
// keywords pooldualred and pooldupcol choose; the pool search replaces the
// solve operation only for poolnbest > 1.
#include <gtest/gtest.h>

#include "driver/load.h"
#include "driver/pool.h"
#include "driver/run.h"
#include "driver/settings.h"

namespace {

// The two keyword values, then the value of control 8077 before and after pool_setup().
struct bits_case {
  int dualred, dupcol;
  int before, after;
};

TEST(PoolSetup, PresolveBitsFollowTheKeywords) {
  // Keyword pooldualred governs bit 8 and pooldupcol bit 32: 0 clears the bit, 1 sets it and 2
  // leaves it as it was. In the last row 8 becomes 32, as the first bit is cleared and the second
  // set. The 0xff rows also show that other bits survive.
  const bits_case cases[] = {
      {0, 0, 0xff, 0xff & ~40}, {1, 1, 0, 40},  {2, 2, 123, 123},
      {2, 0, 0xff, 0xff & ~32}, {1, 2, 32, 40}, {0, 1, 8, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dualred) + " " + std::to_string(c.dupcol));
    ASSERT_EQ(XPRSinit(nullptr), 0);
    ASSERT_EQ(XPRScreateprob(&run.prob), 0);
    settings.pooldualred = c.dualred;
    settings.pooldupcol = c.dupcol;
    settings.poolnbest = 0;
    load_result r;
    r.op = solve_op::maximize;
    ASSERT_EQ(XPRSsetintcontrol(run.prob, 8077, c.before), 0);
    pool_setup(r);
    // Neither start value is an expected result, so a failed read cannot pass as heuristics being
    // off.
    int ops = -1, heur = -1;
    XPRSgetintcontrol(run.prob, 8077, &ops);
    XPRSgetintcontrol(run.prob, 8427, &heur);
    EXPECT_EQ(ops, c.after);
    EXPECT_EQ(heur, 0);
    EXPECT_EQ(r.op, solve_op::maximize);
    EXPECT_FALSE(pool_search_maximizes());
    XPRSfree();
  }
  reset_run_state();
}

TEST(PoolSetup, NBestMakesThePoolSearchTheSolveOperation) {
  for (solve_op op : {solve_op::maximize, solve_op::minimize}) {
    ASSERT_EQ(XPRSinit(nullptr), 0);
    ASSERT_EQ(XPRScreateprob(&run.prob), 0);
    settings.poolnbest = 2;
    load_result r;
    r.op = op;
    pool_setup(r);
    EXPECT_EQ(r.op, solve_op::pool_search);
    // pool_setup() has overwritten r.op by now, so the direction of the original solve can be read
    // only from pool_search_maximizes().
    EXPECT_EQ(pool_search_maximizes(), op == solve_op::maximize);
    XPRSfree();
  }
  reset_run_state();
}

}  // namespace
