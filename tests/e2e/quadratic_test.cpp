// Quadratic models the driver cannot take: the refusal it prints and its
// exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace {

// x (variable 0) and y, free; one constraint c with bounds `r` and body
// `con`, objective `obj` (minimized); `defvars` are "V" segments counted in d.
std::string problem(const std::string& con, const std::string& r, const std::string& obj, int nlc,
                    int nlo, nl_dims d = {}, const std::string& defvars = "") {
  d.n = 2, d.m = 1, d.nlc = nlc, d.nlo = nlo, d.nlvc = d.nlvo = d.nlvb = 2;
  return nl_text(d, defvars + "C0\n" + ex(con) + "O0 0\n" + ex(obj) + "r\n" + r +
                        "\nb\n3\n3\nJ0 2\n0 0\n1 0\nG0 2\n0 0\n1 0\n");
}

nl_dims shared(int n) {
  nl_dims d;
  d.cexp_both = n;
  return d;
}

// The refusal's words joined again; no line passes column 72.
std::string refusal(const program_result& r) {
  std::size_t at = r.out.find("Sorry, ");
  if (at == std::string::npos) return "(none) " + r.out + r.err;
  std::istringstream lines(r.out.substr(at));
  std::string joined;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 72u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  return joined.substr(joined.find(" cannot handle ") + 15);
}

struct refusal_case {
  const char* what;
  std::string nl;
  const char* reason;
};

TEST(Quadratic, Refusals) {
  const refusal_case cases[] = {
      {"two-sided", problem("o0 o5 v0 n2 o5 v1 n2", "0 1 4", "n0", 1, 0),
       "constraint _scon[1], which is not convex quadratic since it is a two-sided "
       "constraint."},
      {"equality", problem("o0 o5 v0 n2 o5 v1 n2", "4 1", "n0", 1, 0),
       "constraint _scon[1], which is not convex quadratic since it is an equality constraint."},
      {"objective x^3", problem("n0", "1 1", "o5 v0 n3", 0, 1),
       "a non-quadratic nonlinear objective"},
      {"constraint sin x", problem("o41 v0", "1 1", "n0", 1, 0),
       "a nonquadratic nonlinear constraint"},
      {"constraint x y - y x", problem("o1 o2 v0 v1 o2 v1 v0", "1 1", "n0", 1, 0),
       "a driver bug: no quadratic terms in a \"nonlinear\" constraint"},
      {"objective beside a defined variable dividing by 0",
       problem("n0", "1 1", "o5 v0 n2", 0, 1, shared(1), "V2 0 0\no3\nv0\nn0\n"),
       "a quadratic objective involving division by 0"},
      {"constraint beside a defined variable dividing by 0",
       problem("o5 v0 n2", "1 1", "n0", 1, 0, shared(1), "V2 0 0\no3\nv0\nn0\n"),
       "a quadratic constraint involving division by 0"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.what);
    temp_dir dir;
    dir.write("q.nl", c.nl);
    program_result r =
        run_xpress({"xpress", "q", "-VORN"}, {dir.path(), {"xpress_options=", "solver_msg="}});
    EXPECT_EQ(r.status, 4) << r.out << r.err;
    EXPECT_EQ(refusal(r), c.reason);
  }
}

TEST(Quadratic, ReplacedObjectiveRestoredInSolutionFile) {
  // minimize v; c0: v - x - y = 0; c1: x + 2 y >= 2; x, y >= 0, v free.
  // v and c0 leave the problem; the file still reports v = 1 and c0's dual
  // 1 (and c1's dual 0.5), as without the replacement.
  nl_dims d;
  d.n = 3, d.m = 2;
  const std::string nl = nl_text(d,
                                 "C0\nn0\nC1\nn0\nO0 0\nn0\nr\n4 0\n2 2\nb\n2 0\n2 0\n3\n"
                                 "J0 3\n0 -1\n1 -1\n2 1\nJ1 2\n0 1\n1 2\nG0 1\n2 1\n");
  for (const char* objrep : {"objrep=2", "objrep=0"}) {
    SCOPED_TRACE(objrep);
    temp_dir dir;
    dir.write("rep.nl", nl);
    program_result r = run_xpress({"xpress", "rep", "-VORN", objrep},
                                  {dir.path(), {"xpress_options=", "solver_msg="}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::ifstream in(dir.path() + "/rep.sol", std::ios::binary);
    sol_file sol = read_sol_text(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(sol.ok) << sol.error;
    EXPECT_EQ(sol.primal, (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(sol.dual, (std::vector<double>{1, 0.5}));
  }
}

}  // namespace
