// Quadratic models solved end to end: the objective in the message, the
// values in the solution file, and the statuses of models the optimizer must
// not call solved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace {

struct run_result {
  program_result run;
  sol_file sol;
};

// Runs the driver on a model given as text, in a directory of its own. Nothing is asserted here:
// if the run leaves no q.sol, the stream fails to open and the parser gets an empty text, so
// callers look at run.status and sol.ok before they use the values.
run_result solve_text(const std::string& nl, const std::vector<std::string>& phrases = {}) {
  temp_dir dir;
  dir.write("q.nl", nl);
  std::vector<std::string> args = {"xpress", "q", "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  run_result r;
  r.run = run_xpress(args, {dir.path(), {"xpress_options=", "solver_msg="}});
  std::ifstream in(dir.path() + "/q.sol", std::ios::binary);
  r.sol = read_sol_text(std::string(std::istreambuf_iterator<char>(in), {}));
  return r;
}

// The message line after "<banner>: ".
std::string status_text(const sol_file& s) {
  if (s.message.empty()) return "";
  // Cuts at the first ": " and skips both characters. A line without that separator comes back
  // whole, so a failed comparison shows what was printed.
  std::size_t at = s.message[0].find(": ");
  return at == std::string::npos ? s.message[0] : s.message[0].substr(at + 2);
}

// The number on the first message line that starts with prefix; std::stod ignores text after the
// number. With no such line the result is NaN, which fails any EXPECT_NEAR, so callers need no
// separate check for the line.
double value_after(const sol_file& s, const std::string& prefix) {
  for (const std::string& l : s.message)
    if (l.compare(0, prefix.size(), prefix) == 0) return std::stod(l.substr(prefix.size()));
  return NAN;
}

// Fills the header counts for n variables and m constraints, nlc and nlo of them nonlinear
// constraints and objectives. The nlv nonlinear variables count for a side only if that side is
// nonlinear: dims(2, 1, 0, 1, 2) gives nlvc 0, nlvo 2, nlvb 0. The models number their nonlinear
// variables first, so in the replaced-objective model x and y are 0 and 1 and the linear v is 2.
nl_dims dims(int n, int m, int nlc, int nlo, int nlv) {
  nl_dims d;
  d.n = n, d.m = m, d.nlc = nlc, d.nlo = nlo;
  d.nlvc = nlc ? nlv : 0;
  d.nlvo = nlo ? nlv : 0;
  d.nlvb = nlc && nlo ? nlv : 0;
  return d;
}

// One model and what its solution file must say. value_line is the prefix of the objective's line,
// which differs by kind: "Objective " for continuous models, "Best integer solution found " for
// integer ones, whose code is 2 instead of 0.
struct quad_case {
  const char* what;
  std::string nl;
  const char* status;
  const char* value_line;
  double objective;
  std::vector<double> primal;
  std::vector<double> dual;  // empty: not checked
  int code;
};

// Takes the header by value and returns the changed copy, so it can wrap a dims() call in place.
nl_dims with_ints(nl_dims d, int con, int obj) {
  d.nl_int_con = con, d.nl_int_obj = obj;
  return d;
}

TEST(QuadraticSolve, ConvexModelsToTheirOptima) {
  // The optima follow by hand. QP: 2x - 2 = 2y - 4 = d with x + y = 1 gives d = -2, x = 0, y = 1,
  // objective 1 - 4 = -3. QCP: -1 = 2x d at (1, 1) gives d = -0.5. MIQP: 0.4^2 + 0.2^2 = 0.2 at
  // (3, 1), which holds only if the constant terms are kept. MIQCP: (1, 3) meets 1 + 9 = 10 with
  // equality and gives 1 + 6 = 7.
  const quad_case cases[] = {
      {"QP: x^2 + y^2 - 2x - 4y, x + y <= 1",
       nl_text(dims(2, 1, 0, 1, 2), "C0\nn0\nO0 0\n" + ex("o0 o5 v0 n2 o5 v1 n2") +
                                        "r\n1 1\nb\n3\n3\nJ0 2\n0 1\n1 1\nG0 2\n0 -2\n1 -4\n"),
       "Optimal solution found",
       "Objective ",
       -3,
       {0, 1},
       {-2},
       0},
      {"QCP: -x - y, x^2 + y^2 <= 2",
       nl_text(dims(2, 1, 1, 0, 2),
               "C0\n" + ex("o0 o5 v0 n2 o5 v1 n2") +
                   "O0 0\nn0\nr\n1 2\nb\n3\n3\nJ0 2\n0 0\n1 0\nG0 2\n0 -1\n1 -1\n"),
       "Optimal solution found",
       "Objective ",
       -2,
       {1, 1},
       {-0.5},
       0},
      {"MIQP with a constant: (x - 2.6)^2 + (y - 1.2)^2, integers",
       nl_text(with_ints(dims(2, 1, 0, 1, 2), 0, 2),
               "C0\nn0\nO0 0\n" + ex("o0 o5 o0 v0 n-2.6 n2 o5 o0 v1 n-1.2 n2") +
                   "r\n1 10\nb\n0 0 5\n0 0 5\nJ0 2\n0 1\n1 1\nG0 2\n0 0\n1 0\n"),
       "Global search complete",
       "Best integer solution found ",
       0.2,
       {3, 1},
       {},
       2},
      {"MIQCP: maximize x + 2y, x^2 + y^2 <= 10, integers",
       nl_text(with_ints(dims(2, 1, 1, 0, 2), 2, 0),
               "C0\n" + ex("o0 o5 v0 n2 o5 v1 n2") +
                   "O0 1\nn0\nr\n1 10\nb\n2 0\n2 0\nJ0 2\n0 0\n1 0\nG0 2\n0 1\n1 2\n"),
       "Global search complete",
       "Best integer solution found ",
       7,
       {1, 3},
       {},
       2},
  };
  for (const quad_case& c : cases) {
    SCOPED_TRACE(c.what);
    run_result r = solve_text(c.nl);
    EXPECT_EQ(r.run.status, 0) << r.run.out << r.run.err;
    ASSERT_TRUE(r.sol.ok) << r.sol.error;
    EXPECT_EQ(status_text(r.sol), c.status);
    EXPECT_NEAR(value_after(r.sol, c.value_line), c.objective, 1e-6);
    EXPECT_EQ(r.sol.solve_result, c.code);
    // Must be fatal: the loop below indexes both vectors by the expected size.
    ASSERT_EQ(r.sol.primal.size(), c.primal.size());
    for (std::size_t j = 0; j < c.primal.size(); ++j)
      EXPECT_NEAR(r.sol.primal[j], c.primal[j], 1e-5);
    // The integer cases list no duals, so their check ends here.
    if (c.dual.empty()) continue;
    ASSERT_EQ(r.sol.dual.size(), c.dual.size());
    for (std::size_t i = 0; i < c.dual.size(); ++i) EXPECT_NEAR(r.sol.dual[i], c.dual[i], 1e-5);
  }
}

// The row has a negative square and is not convex as a plain quadratic. The bound t >= 0 keeps one
// half of the double cone, which is convex, so the model can be solved. The optimum is at x = y =
// 1.
TEST(QuadraticSolve, Cone) {
  // minimize t; x^2 + y^2 - t^2 <= 0, x + y >= 2, t >= 0: t = sqrt 2.
  run_result r = solve_text(
      nl_text(dims(3, 2, 1, 0, 3), "C0\n" + ex("o54 3 o5 v0 n2 o5 v1 n2 o16 o5 v2 n2") +
                                       "C1\nn0\nO0 0\nn0\nr\n1 0\n2 2\nb\n3\n3\n2 0\n"
                                       "J0 3\n0 0\n1 0\n2 0\nJ1 2\n0 1\n1 1\nG0 1\n2 1\n"));
  EXPECT_EQ(r.run.status, 0) << r.run.out << r.run.err;
  ASSERT_TRUE(r.sol.ok) << r.sol.error;
  EXPECT_EQ(status_text(r.sol), "Optimal solution found");
  EXPECT_NEAR(value_after(r.sol, "Objective "), std::sqrt(2.0), 1e-6);
  // The line is searched for instead of indexed, so other report lines may come before or after
  // it.
  bool counted = false;
  for (const std::string& l : r.sol.message) counted = counted || l == "1 cones detected.";
  EXPECT_TRUE(counted) << r.run.out;
}

TEST(QuadraticSolve, NonconvexIsNeverSolved) {
  // Minimizes -(x^2 + y^2) over a box, so a finite optimum exists (-1 at a corner such as (1, 0),
  // and -9 at (3, 0) for the integer model). The status therefore has to come from the curvature,
  // not from an unbounded problem.
  const std::string continuous =
      nl_text(dims(2, 1, 0, 1, 2), "C0\nn0\nO0 0\n" + ex("o16 o0 o5 v0 n2 o5 v1 n2") +
                                       "r\n1 1\nb\n0 0 1\n0 0 1\nJ0 2\n0 1\n1 1\nG0 2\n0 0\n1 0\n");
  const std::string integer =
      nl_text(with_ints(dims(2, 1, 0, 1, 2), 0, 2),
              "C0\nn0\nO0 0\n" + ex("o16 o0 o5 v0 n2 o5 v1 n2") +
                  "r\n1 3\nb\n0 0 3\n0 0 3\nJ0 2\n0 1\n1 1\nG0 2\n0 0\n1 0\n");
  for (const std::string* nl : {&continuous, &integer}) {
    SCOPED_TRACE(nl == &continuous ? "QP" : "MIQP");
    run_result r = solve_text(*nl);
    // Unlike a refusal with exit status 4, this outcome still writes a solution file, and the
    // verdict is read from there.
    ASSERT_TRUE(r.sol.ok) << r.sol.error << r.run.out;
    EXPECT_EQ(status_text(r.sol), "Problem is not convex");
    EXPECT_EQ(r.sol.solve_result, 510);
  }
}

TEST(QuadraticSolve, ReplacedQuadraticObjectiveRestored) {
  // minimize v; c0: v - x^2 - y^2 = 0; c1: x + y >= 3. The objective becomes
  // x^2 + y^2; the file reports v = 4.5 and c0's dual 1.
  run_result r = solve_text(
      nl_text(dims(3, 2, 1, 0, 2), "C0\n" + ex("o16 o0 o5 v0 n2 o5 v1 n2") +
                                       "C1\nn0\nO0 0\nn0\nr\n4 0\n2 3\nb\n3\n3\n3\n"
                                       "J0 3\n0 0\n1 0\n2 1\nJ1 2\n0 1\n1 1\nG0 1\n2 1\n"));
  EXPECT_EQ(r.run.status, 0) << r.run.out << r.run.err;
  ASSERT_TRUE(r.sol.ok) << r.sol.error;
  EXPECT_EQ(status_text(r.sol), "Optimal solution found");
  // By symmetry x = y = 1.5, so v = 2.25 + 2.25 = 4.5.
  EXPECT_NEAR(value_after(r.sol, "Objective "), 4.5, 1e-6);
  ASSERT_EQ(r.sol.primal.size(), 3u);
  EXPECT_NEAR(r.sol.primal[0], 1.5, 1e-6);
  EXPECT_NEAR(r.sol.primal[1], 1.5, 1e-6);
  EXPECT_NEAR(r.sol.primal[2], 4.5, 1e-6);
  ASSERT_EQ(r.sol.dual.size(), 2u);
  // v rises one for one with c0's right side, hence exactly 1. c1's dual is the slope 2x = 3 of
  // the objective at x = 1.5 and comes with a tolerance.
  EXPECT_EQ(r.sol.dual[0], 1);
  EXPECT_NEAR(r.sol.dual[1], 3, 1e-5);
}

// writeprob exports a quadratic model in either format before the solve.
TEST(QuadraticSolve, WriteprobExportsQuadraticTerms) {
  // minimize x^2 - x - y; x^2 + y^2 <= 2
  const std::string nl =
      nl_text(dims(2, 1, 1, 1, 2), "C0\n" + ex("o0 o5 v0 n2 o5 v1 n2") + "O0 0\n" + ex("o5 v0 n2") +
                                       "r\n1 2\nb\n3\n3\nJ0 2\n0 0\n1 0\n"
                                       "G0 2\n0 -1\n1 -1\n");
  // Separate from the directory solve_text makes for the run, because the exported file is read
  // after that call has returned.
  temp_dir out;
  // The same x^2 is written with different factors. The objective is halved in the LP bracket and
  // in QUADOBJ, so its coefficient 1 appears as 2; the constraint is not halved and keeps 1 in
  // both formats.
  const struct {
    const char* name;
    const char* text;
  } files[] = {
      {"/p.lp",
       " obj: - 1 C1 - 1 C2 + [ 2 C1 ^ 2 ] / 2\nSubject To\n R1: [ 1 C1 ^ 2 + 1 C2 ^ 2 ] <= 2\n"},
      {"/p.mps", "QUADOBJ\n    C1 C1 2\nQCMATRIX   R1\n    C1 C1 1\n    C2 C2 1\nENDATA\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    run_result r = solve_text(nl, {"writeprob=" + out.path() + f.name});
    EXPECT_EQ(r.run.status, 0) << r.run.out << r.run.err;
    ASSERT_TRUE(r.sol.ok) << r.sol.error;
    EXPECT_EQ(status_text(r.sol), "Optimal solution found");
    std::ifstream in(out.path() + f.name, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find(f.text), std::string::npos) << text;
  }
}

// How close a solve must come to a known value: 1e-6 relative for values of
// a run of another solver; a literature value to the digits it gives, give
// or take one in the last (the literature truncates: hs076 is -4.681818181
// for -4.68181818181..., and hs065's 0.9535288567 is 0.95352885680478).
// A value written without fraction digits ("0.0", "-77.0") is exact.
double known_tolerance(const std::string& known, const std::string& source) {
  // Example: "-4.681818181" has nine fraction digits, which allows 2e-9, but the relative floor
  // 1e-9 * 4.68 is larger and wins. "-77.0" counts as exact and gets 7.7e-8.
  const double v = std::stod(known);
  const double relative = 1e-9 * std::max(1.0, std::fabs(v));
  if (source.find("literature") == std::string::npos) return 1e-6 * std::max(1.0, std::fabs(v));
  const std::size_t point = known.find('.');
  if (point == std::string::npos) return relative;
  const std::string fraction = known.substr(point + 1);
  if (fraction.find_first_not_of('0') == std::string::npos) return relative;
  return std::max(relative, 2 * std::pow(10.0, -static_cast<double>(fraction.size())));
}

// Optima the table leaves out: exact ones.
const std::map<std::string, double> exact_optima = {{"makela1", -std::sqrt(2.0)}, {"makela2", 7.2}};

// The public model library by class, when ../shared/corpus is there. A
// model's two files (from two writers) must agree.
TEST(QuadraticSolve, CorpusByClass) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CORPUS_DIR) / "cute";
  if (!fs::exists(dir / "known.csv")) GTEST_SKIP() << dir << " is absent";
  std::ifstream csv(dir / "known.csv");
  std::string line;
  // Drops the header line.
  std::getline(csv, line);
  std::map<std::string, std::pair<std::string, double>> by_model;  // status, objective
  // Counted per file, not per model. The check after the loop keeps the test from passing when
  // nearly everything was refused or found nonconvex.
  int solved = 0;
  while (std::getline(csv, line)) {
    std::istringstream fields(line);
    // A field absent at the end of a line stays empty; an empty known value sends the check to
    // exact_optima.
    std::string file, cls, known, source;
    std::getline(fields, file, ',');
    std::getline(fields, cls, ',');
    std::getline(fields, known, ',');
    std::getline(fields, source, ',');
    const std::string model = file.substr(0, file.find('.'));
    SCOPED_TRACE(file);
    std::ifstream in(dir / file, std::ios::binary);
    run_result r = solve_text(std::string(std::istreambuf_iterator<char>(in), {}));
    // Refused files leave the loop here or just below, before by_model is touched, so they take no
    // part in the comparison of the two writers.
    if (cls == "NLP") {
      EXPECT_EQ(r.run.status, 4) << r.run.out;
      EXPECT_NE(r.run.out.find("Sorry, "), std::string::npos);
      continue;
    }
    if (r.run.status == 4) {  // a quadratic row the driver does not take
      EXPECT_EQ(cls, "QCP") << r.run.out;
      continue;
    }
    EXPECT_EQ(r.run.status, 0) << r.run.out << r.run.err;
    ASSERT_TRUE(r.sol.ok) << r.sol.error;
    const std::string status = status_text(r.sol);
    const bool optimal = status == "Optimal solution found" || status == "Global search complete";
    // Stays NaN unless the model was solved, so the comparisons below are made only under optimal.
    double value = NAN;
    if (optimal) {
      value = value_after(r.sol, cls == "MIQP" ? "Best integer solution found " : "Objective ");
      ++solved;
      if (!known.empty()) {
        EXPECT_NEAR(value, std::stod(known), known_tolerance(known, source));
      } else if (auto exact = exact_optima.find(model); exact != exact_optima.end()) {
        EXPECT_NEAR(value, exact->second, 1e-9 * std::max(1.0, std::fabs(exact->second)));
      }
    } else {
      // An LP has no curvature, so it has to be solved; for other classes the one accepted
      // alternative is the nonconvex status.
      EXPECT_NE(cls, "LP");
      EXPECT_EQ(status, "Problem is not convex");
      EXPECT_EQ(r.sol.solve_result, 510);
    }
    // find() == 0 tests for a prefix, which covers a model's files whatever suffix the writer gave
    // them.
    const bool nonconvex = file.find("ncvxbqp1") == 0 || file.find("biggsc4") == 0;
    EXPECT_FALSE(nonconvex && optimal);
    // emplace keeps an existing entry, so the first file of a model sets the reference and a later
    // one is compared with it.
    auto [it, first] = by_model.emplace(model, std::pair(status, value));
    if (!first) {
      EXPECT_EQ(status, it->second.first);
      if (optimal) {
        EXPECT_NEAR(value, it->second.second, 1e-9 * std::max(1.0, std::fabs(value)));
      }
    }
  }
  EXPECT_GT(solved, 20);
}

}  // namespace
