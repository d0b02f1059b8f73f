// Problems on which the driver once gave a wrong answer with a success code,
// each with its right answer (confirmed by at least two independent methods).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"

namespace {

const std::string dir = TEST_DATA "/e2e/data/wrong_before/";

struct right_answer {
  const char* file;
  std::vector<std::string> phrases;
  std::set<int> codes;  // solve result codes that are right
  double objective;     // NaN: no objective
  double tolerance;     // absolute
};

const double none = std::nan("");

void PrintTo(const right_answer& c, std::ostream* os) {
  *os << c.file;
  for (const std::string& p : c.phrases) *os << " " << p;
}

const right_answer cases[] = {
    {"lp_presolve_infeasible", {}, {0}, -718.22, 1e-6},
    {"lp_presolve_infeasible", {"presolve=0"}, {0}, -718.22, 1e-6},
    {"lp_unbounded_called_infeasible", {}, {300}, none, 0},
    {"lp_unbounded_called_infeasible", {"primal"}, {300}, none, 0},
    {"lp_unbounded_called_infeasible", {"barrier"}, {300}, none, 0},
    {"lp_unbounded_called_infeasible2", {}, {300}, none, 0},
    {"lp_unbounded_called_infeasible2", {"dual"}, {300}, none, 0},
    {"lp_unbounded_called_infeasible_primal", {}, {300}, none, 0},
    {"lp_unbounded_called_infeasible_primal", {"primal"}, {300}, none, 0},
    {"lp_postsolve_unsolved", {}, {200}, none, 0},
    {"milp_unbounded_called_infeasible", {}, {301}, none, 0},
    {"milp_preprocess_subopt_min", {"miprelstop=0"}, {2}, -473.709, 1e-6},
    {"milp_preprocess_subopt", {"miprelstop=0"}, {2}, 2220.0477032839286, 1e-6},
    {"milp_preprocess_infeasible", {"miprelstop=0"}, {2}, 461165.6355971014, 1e-5},
    {"lp_costless_direction", {}, {0}, -96.25, 1e-6},
    {"qp_clp_primal_hang", {}, {0}, -77.0603, 1e-4},
    {"qp_clp_assert_abort", {}, {0}, -94911.57, 1e-2},
    {"qp_rows_feasible_wrong", {}, {0}, 629.426, 1e-3},
    {"miqp_bonmin_assert", {"miprelstop=0"}, {2}, -0.644, 1e-3},
    {"miqp_bound_push_subopt", {"miprelstop=0"}, {2}, -0.5, 1e-7},
    // Stopped by the limit, the incumbent Cbc found is kept (or the search
    // ends first at the optimum 508.30).
    {"mip_timelimit_incumbent_lost", {"maxtime=8"}, {102, 2}, none, 0},
};

double objective_of(const sol_file& s) {
  for (const std::string& line : s.message)
    for (const char* prefix : {"Objective ", "Best integer solution found "})
      if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(std::string(prefix).size()));
  return none;
}

class WrongBefore : public testing::TestWithParam<right_answer> {};

TEST_P(WrongBefore, GetsItsRightAnswer) {
  const right_answer& c = GetParam();
  {
    temp_dir tmp;
    std::string out = tmp.path() + "/stub.sol";
    std::vector<std::string> args = {"xpress", "-o", out, dir + c.file, "-VORN"};
    args.insert(args.end(), c.phrases.begin(), c.phrases.end());
    program_result r = run_xpress(args, {tmp.path(), {"xpress_options=", "solver_msg="}});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    sol_file s = read_sol_text(read_file(out));
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_TRUE(c.codes.count(s.solve_result)) << "code " << s.solve_result << "\n" << r.out;
    if (!std::isnan(c.objective)) {
      EXPECT_NEAR(objective_of(s), c.objective, c.tolerance) << r.out;
    }
    // A search that ends infeasible or unbounded returns no values.
    if (c.codes.count(201) || c.codes.count(301)) {
      EXPECT_EQ(s.primal_count, 0);
    }
  }
}

std::string case_name(const testing::TestParamInfo<right_answer>& info) {
  std::string name = info.param.file;
  for (const std::string& p : info.param.phrases) name += "_with_" + p.substr(0, p.find('='));
  return name;
}

INSTANTIATE_TEST_SUITE_P(Problems, WrongBefore, testing::ValuesIn(cases), case_name);

// The optimal face has a direction that costs nothing: the point returned
// must not follow it to values whose sum loses the objective's digits.
TEST(WrongBeforeValues, OptimumStaysWithinTheDataSize) {
  temp_dir tmp;
  std::string out = tmp.path() + "/stub.sol";
  program_result r = run_xpress({"xpress", "-o", out, dir + "lp_costless_direction", "-VORN"},
                                {tmp.path(), {"xpress_options=", "solver_msg="}});
  sol_file s = read_sol_text(read_file(out));
  ASSERT_TRUE(s.ok) << s.error << r.out;
  ASSERT_EQ(s.primal.size(), 12u);
  for (double v : s.primal) EXPECT_LT(std::fabs(v), 1e9);
}

TEST(WrongBeforeValues, BoundPushIsNotTheOptimum) {
  temp_dir tmp;
  std::string out = tmp.path() + "/stub.sol";
  program_result r = run_xpress({"xpress", "-o", out, dir + "miqp_bound_push_subopt", "-VORN"},
                                {tmp.path(), {"xpress_options=", "solver_msg="}});
  sol_file s = read_sol_text(read_file(out));
  ASSERT_TRUE(s.ok) << s.error << r.out;
  ASSERT_GE(s.primal.size(), 1u);
  EXPECT_NEAR(s.primal[0], 0.0, 1e-7);
}

}  // namespace
