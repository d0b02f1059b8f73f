// Discrete structure and starting information through whole runs: special
// ordered sets from suffixes, indicator rows from logical constraints,
// priorities, lazy rows and incoming statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "transform/support/nl_fixture.h"

namespace {

const std::vector<std::string> clean_env = {"xpress_options=", "solver_msg=", "mip_priorities="};

struct solved {
  program_result run;
  bool written = false;
  sol_file sol;
};

// Writes the problem file (header from d) and runs the driver as the modeling
// system does.
solved solve_text(const nl_dims& d, const std::string& body,
                  const std::vector<std::string>& phrases = {},
                  const std::vector<std::string>& env = {}) {
  temp_dir dir;
  dir.write("p.nl", nl_text(d, body));
  std::string stub = dir.path() + "/p";
  std::vector<std::string> args = {"xpress", stub, "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  std::vector<std::string> e = clean_env;
  e.insert(e.end(), env.begin(), env.end());
  solved s;
  s.run = run_xpress(args, {dir.path(), e});
  s.written = std::filesystem::exists(stub + ".sol");
  if (s.written) s.sol = read_sol_text(read_file(stub + ".sol"));
  return s;
}

double objective_of(const sol_file& f) {
  for (const auto& l : f.message)
    for (const char* p : {"Best integer solution found ", "Objective "})
      if (l.rfind(p, 0) == 0) return std::stod(l.substr(std::strlen(p)));
  return std::nan("");
}

std::string suffix(int kind, const char* name, const std::vector<std::string>& entries) {
  std::string s = "S" + std::to_string(kind) + " " + std::to_string(entries.size()) + " " + name + "\n";
  for (const auto& e : entries) s += e + "\n";
  return s;
}

// maximize 2x + 3y, x + y <= 2, x and y in [0, 1]: 5 without a set, 3 with
// the SOS1 {x, y}.
const std::string sos1_body =
    "O0 1\nn0\nC0\nn0\nr\n1 2\nb\n0 0 1\n0 0 1\nJ0 2\n0 1\n1 1\nG0 2\n0 2\n1 3\n";

TEST(Structure, ExplicitSos1IsRespected) {
  nl_dims d;
  d.n = 2, d.m = 1;
  const std::string sets = suffix(4, "sosno", {"0 1", "1 1"}) + suffix(4, "ref", {"0 1", "1 2"});
  solved s = solve_text(d, sos1_body + sets);
  ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
  EXPECT_EQ(s.run.status, 0);
  EXPECT_NEAR(objective_of(s.sol), 3, 1e-9);
  ASSERT_EQ(s.sol.primal.size(), 2u);
  EXPECT_NEAR(s.sol.primal[0], 0, 1e-9);
  EXPECT_NEAR(s.sol.primal[1], 1, 1e-9);

  // sos=0 ignores the explicit sets: the problem is an LP again.
  solved off = solve_text(d, sos1_body + sets, {"sos=0"});
  ASSERT_TRUE(off.sol.ok) << off.sol.error;
  EXPECT_NEAR(objective_of(off.sol), 5, 1e-9);
}

// A generated SOS2 over l0, l2, l3 (weights 1, 2, 3); l1 and row c1 are the
// modeling system's auxiliary entries, fixed at 1 and marked for removal.
// maximize l0 + l3 with l0 + l2 + l3 = 1 and l0, l3 <= 0.5: 1 without the
// set, 0.5 with it.
TEST(Structure, GeneratedSos2RemovesAuxiliaryEntries) {
  nl_dims d;
  d.n = 4, d.m = 2, d.eqn = 1;
  const std::string body =
      "O0 1\nn0\nC0\nn0\nC1\nn0\nr\n4 1\n1 5\nb\n0 0 0.5\n0 1 1\n0 0 1\n0 0 0.5\n"
      "J0 3\n0 1\n2 1\n3 1\nJ1 1\n1 1\nG0 2\n0 1\n3 1\n" +
      suffix(0, "sos", {"0 17", "1 2", "2 17", "3 17"}) +
      suffix(4, "sosref", {"0 1", "2 2", "3 3"}) + suffix(1, "sos", {"1 2"});
  solved s = solve_text(d, body);
  ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
  EXPECT_NEAR(objective_of(s.sol), 0.5, 1e-9);
  ASSERT_EQ(s.sol.primal.size(), 4u);
  EXPECT_EQ(s.sol.primal[1], 0);  // removed: reported as 0, not its bound 1
  EXPECT_NEAR(s.sol.primal[0] + s.sol.primal[2] + s.sol.primal[3], 1, 1e-9);
  EXPECT_TRUE(s.sol.primal[0] == 0 || s.sol.primal[3] == 0);
  ASSERT_EQ(s.sol.dual.size(), 2u);
  EXPECT_EQ(s.sol.dual[1], 0);

  // sos2=0: the formulation stays as written, auxiliary entries included.
  solved whole = solve_text(d, body, {"sos2=0"});
  ASSERT_TRUE(whole.sol.ok) << whole.sol.error;
  EXPECT_NEAR(objective_of(whole.sol), 1, 1e-9);
  EXPECT_NEAR(whole.sol.primal[1], 1, 1e-9);
}

// b binary (nonlinear in constraints so it may carry a condition), x and y
// in [0, 10], x + y <= 8, one logical constraint.
nl_dims logical_dims(int int_vars) {
  nl_dims d;
  d.n = 3, d.m = 1, d.lcon = 1, d.nlvc = 1, d.nl_int_con = int_vars;
  return d;
}
std::string logical_body(const std::string& lcon) {
  return "O0 0\nn0\nC0\nn0\nL0\n" + ex(lcon) +
         "r\n1 8\nb\n0 0 1\n0 0 10\n0 0 10\nJ0 2\n1 1\n2 1\nG0 1\n1 1\n";
}

TEST(Structure, LogicalConstraintsNeverDropped) {
  const struct {
    const char* what;
    int int_vars;
    const char* lcon;
    int status;
    const char* out;  // expected in standard output
    const char* err;  // expected in standard error
  } cases[] = {
      // Until the search honours indicator rows, the optimizer says so
      // instead of solving without them.
      {"indicator rows reach the optimizer", 1, "o72 o24 v0 n1 o23 v1 n3 o28 v2 n2", 1,
       "XPRSmipoptimize: indicator rows are not supported yet", ""},
      {"no condition on a binary", 1, "o20 o30 v0 n1 o23 o2 v1 v2 n1", 1, "",
       "Error logical constraint _slogcon[1] is not an indicator constraint.\n.\n"},
      {"a continuous problem", 0, "o20 o30 v0 n1 o23 v1 n3", 4,
       "cannot handle logical constraints in a\ncontinuous problem\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    solved s = solve_text(logical_dims(c.int_vars), logical_body(c.lcon));
    EXPECT_EQ(s.run.status, c.status);
    EXPECT_NE(s.run.out.find(c.out), std::string::npos) << s.run.out;
    EXPECT_NE(s.run.err.find(c.err), std::string::npos) << s.run.err;
    if (s.written) {
      EXPECT_NE(s.sol.solve_result, 0);
    }
  }
}

}  // namespace
