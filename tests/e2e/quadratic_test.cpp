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

namespace {

// x (variable 0) and y, free; one constraint c with bounds `r` and body
// `con`, objective `obj` (minimized); `cexp` is header line 10 and `defvars`
// its "V" segments.
std::string problem(const std::string& con, const std::string& r, const std::string& obj,
                    int nlc, int nlo, const std::string& cexp = "0 0 0 0 0",
                    const std::string& defvars = "") {
  auto lines = [](const std::string& items) {
    std::istringstream in(items);
    std::string out;
    for (std::string w; in >> w;) out += w + "\n";
    return out;
  };
  return "g3 1 1 0\n 2 1 1 0 0 0\n " + std::to_string(nlc) + " " + std::to_string(nlo) +
         "\n 0 0\n 2 2 2\n 0 0 0 1\n 0 0 0 0 0\n 2 2\n 0 0\n " + cexp + "\n" + defvars + "C0\n" +
         lines(con) + "O0 0\n" + lines(obj) + "r\n" + r + "\nb\n3\n3\nk1\n1\nJ0 2\n0 0\n1 0\n" +
         "G0 2\n0 0\n1 0\n";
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
      {"objective x^3", problem("n0", "1 1", "o5 v0 n3", 0, 1), "a non-quadratic nonlinear objective"},
      {"constraint sin x", problem("o41 v0", "1 1", "n0", 1, 0),
       "a nonquadratic nonlinear constraint"},
      {"constraint x y - y x", problem("o1 o2 v0 v1 o2 v1 v0", "1 1", "n0", 1, 0),
       "a driver bug: no quadratic terms in a \"nonlinear\" constraint"},
      {"objective beside a defined variable dividing by 0",
       problem("n0", "1 1", "o5 v0 n2", 0, 1, "1 0 0 0 0", "V2 0 0\no3\nv0\nn0\n"),
       "a quadratic objective involving division by 0"},
      {"constraint beside a defined variable dividing by 0",
       problem("o5 v0 n2", "1 1", "n0", 1, 0, "1 0 0 0 0", "V2 0 0\no3\nv0\nn0\n"),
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
  const std::string nl =
      "g3 1 1 0\n 3 2 1 0 1 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n 5 1\n 0 0\n"
      " 0 0 0 0 0\nC0\nn0\nC1\nn0\nO0 0\nn0\nr\n4 0\n2 2\nb\n2 0\n2 0\n3\nk2\n2\n4\n"
      "J0 3\n0 -1\n1 -1\n2 1\nJ1 2\n0 1\n1 2\nG0 1\n2 1\n";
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
