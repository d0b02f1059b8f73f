// From problem file to solution file through the reader: suffix segments
// land in the declared tables, names come from beside the file, and the
// solution file is written next to it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "driver/suffixes.h"
#include "solvers/kel.h"
#include "solvers/output/names.h"
#include "solvers/output/suffix.h"
#include "solvers/output/write_sol.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"
#include "support/out_fixture.h"

namespace {

namespace fs = std::filesystem;

// Two variables, one constraint, one objective; header flag 1 set.
const char header[] =
    "g3 1 1 0\n 2 1 1 0 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n 2 2\n 0 0\n"
    " 0 0 0 0 0\n";
const char segments[] =
    "S0 2 sstatus\n0 1\n1 3\n"  // declared: stored
    "S4 1 priority\n1 2.6\n"    // real values into an integer suffix
    "S0 1 iis\n0 1\n"           // output only: dropped
    "S1 1 sstatus\n0 4\n"       // the constraint suffix of the same name
    "S5 1 ref\n0 1.5\n"         // "ref" is declared for variables only
    "S0 1 nosuch\n1 5\n"
    "r\n2 1\n"
    "b\n0 0 4\n2 0\n"
    "k1\n1\n"
    "J0 2\n0 1\n1 1\n"
    "G0 2\n0 1\n1 1\n";

struct read_problem {
  fs::path dir = fs::temp_directory_path() / ("nl_to_sol_" + std::to_string(::getpid()));
  std::vector<double> var_lo, var_up, con_bounds, jac_values;
  std::vector<std::int64_t> col_starts;
  std::vector<int> jac_rows;
  KEL* p;
  read_problem() {
    fs::create_directories(dir);
    std::ofstream(dir / "t.nl", std::ios::binary) << header << segments;
    std::ofstream(dir / "t.col", std::ios::binary) << "x\ny\n";
    p = KEL_alloc();
    declare_driver_suffixes();
    std::string stub = (dir / "t").string();
    std::FILE* f = jac0dim(stub.c_str(), (long)stub.size());
    var_lo.resize(p->var_count);
    var_up.resize(p->var_count);
    con_bounds.resize(2 * p->con_count);
    jac_values.resize(p->jac_nonzeros);
    jac_rows.resize(p->jac_nonzeros);
    col_starts.resize(p->var_count + 1);
    p->want_derivs = 0;
    p->var_bounds = var_lo.data();
    p->var_upper = var_up.data();
    p->con_bounds = con_bounds.data();
    p->jac_values = jac_values.data();
    p->jac_rows = jac_rows.data();
    p->jac_col_starts = col_starts.data();
    fg_read(f, READ_LOGICAL | READ_COLSTARTS64);
  }
  ~read_problem() { fs::remove_all(dir); }
};

TEST(NlToSol, SuffixSegmentsAndSolutionFile) {
  read_problem r;
  KEL* p = r.p;
  const suf_desc* vs = suf_get("sstatus", SUF_VAR);
  ASSERT_TRUE(vs->int_values);
  EXPECT_TRUE(vs->kind & SUF_INPUT);
  EXPECT_EQ(vs->int_values[0], 1);
  EXPECT_EQ(vs->int_values[1], 3);
  EXPECT_EQ(vs->int_values[2], 0);  // the extra entry
  EXPECT_EQ(suf_get("sstatus", SUF_CON)->int_values[0], 4);
  EXPECT_EQ(suf_get("priority", SUF_VAR)->int_values[1], 3);
  EXPECT_EQ(suf_get("iis", SUF_VAR)->int_values, nullptr);
  EXPECT_EQ(suf_get("ref", SUF_VAR)->real_values, nullptr);
  EXPECT_STREQ(var_name(1), "y");
  EXPECT_STREQ(con_name(0), "_scon[1]");

  int vstat[2] = {1, 2}, cstat[1] = {0};
  suf_put_ints("sstatus", SUF_VAR, vstat);
  suf_put_ints("sstatus", SUF_CON, cstat);
  p->vorn_flag = 1;
  p->solve_result = 0;
  double x[2] = {4, 0}, y[1] = {1};
  ASSERT_EQ(write_sol(p, "Optimal solution found", x, y, nullptr, nullptr), 0);
  EXPECT_EQ(read_file((r.dir / "t.sol").string()),
            "Optimal solution found\n\nOptions\n3\n1\n1\n0\n1\n1\n2\n2\n1\n4\n0\n"
            "objno 0 0\nsuffix 0 2 8 0 0\nsstatus\n0 1\n1 2\n"
            "suffix 1 0 8 0 0\nsstatus\n");  // attached, all zero: a block of no lines
}

}  // namespace
