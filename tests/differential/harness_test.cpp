// The independent side agrees with itself: the interior method and the
// exact simplex find the same optimum of the same LPs, and planted points
// satisfy their problems exactly (the dyadic data make that possible).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "support/check.h"
#include "support/generate.h"
#include "support/glpsol.h"
#include "support/ipm.h"
#include "support/lp_write.h"
#include "support/process.h"

namespace {

TEST(DifferentialHarness, InteriorMethodMatchesExactSimplex) {
  if (!on_path("glpsol")) GTEST_SKIP() << "glpsol is not installed";
  // A folder of its own: other runs of the suite (other builds, other
  // worktrees) write the same file names at the same time.
  std::string dir = testing::TempDir() + "differential-harness-XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr) << dir;
  int compared = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    problem p = generate(seed, problem_class::lp);
    glp_answer g = run_glpsol(dir, "h", write_lp(p, lp_kind::model), true, false);
    if (g.status != verdict::optimal) continue;
    ipm_result r = solve_ipm(p);
    ASSERT_TRUE(r.converged) << "seed " << seed;
    EXPECT_TRUE(feasible(p, r.x, 1e-9)) << "seed " << seed;
    EXPECT_TRUE(same_objective(r.objective, g.objective + p.c0))
        << "seed " << seed << ": " << r.objective << " vs " << g.objective + p.c0;
    ++compared;
  }
  EXPECT_GT(compared, 40);
  std::filesystem::remove_all(dir);
}

TEST(DifferentialHarness, PlantedPointsAreFeasible) {
  for (problem_class cls : {problem_class::lp, problem_class::milp, problem_class::qp,
                            problem_class::qcp, problem_class::miqp})
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      problem p = generate(seed, cls);
      if (!p.planted.empty()) {
        EXPECT_EQ(violation(p, p.planted), 0) << class_name(cls) << " seed " << seed;
      }
    }
}

}  // namespace
