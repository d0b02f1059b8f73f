// Whole solves: the driver on small problem files, and the solution file it
// writes read back field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace {

// TEST_DATA has to be a string literal, since it is joined to the next literal at compile time.
// Both paths end in a slash, so a stub name is appended directly.
const std::string examples = TEST_DATA "/../examples/";
const std::string data = TEST_DATA "/e2e/data/";
// No phrases or quieting from the environment the tests run in.
const std::vector<std::string> clean_env = {"xpress_options=", "solver_msg="};

// "XPRESS <text>(<version>)", as the version report shows it.
const std::string& banner() {
  // The program is run once, on the first call, and the text is kept for the rest of the test
  // process.
  static const std::string b = [] {
    std::string v = run_xpress({"xpress", "-v"}).out.substr(5);  // after "VORN/"
    return v.substr(0, v.find(" ("));
  }();
  return b;
}

// What a run left behind. written tells a run that produced no file from one whose file could not
// be parsed; in the first case sol keeps its default state.
struct solved {
  program_result run;
  bool written = false;
  sol_file sol;
};

// A run as the modeling system makes it: stub -VORN phrases, the solution
// file going to a fresh directory.
solved solve(const std::string& stub, const std::vector<std::string>& phrases = {},
             bool binary = false, const std::vector<std::string>& env = {}) {
  temp_dir dir;
  std::string out = dir.path() + "/stub.sol";
  // The stubs lie in shared data directories, so -o sends the solution file to the temporary one
  // instead of next to the problem.
  std::vector<std::string> args = {"xpress", "-o", out, stub, "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  solved s;
  // The extra entries are added after the two cleared ones and do not replace them.
  std::vector<std::string> e = clean_env;
  e.insert(e.end(), env.begin(), env.end());
  s.run = run_xpress(args, {dir.path(), e});
  s.written = std::filesystem::exists(out);
  // The caller names the format, which has to match the problem file's: a binary problem is
  // answered with a binary solution file.
  if (s.written) s.sol = binary ? read_sol_binary(read_file(out)) : read_sol_text(read_file(out));
  return s;
}

// The number after prefix on a message line, or NaN.
double number_after(const std::string& line, const std::string& prefix) {
  // rfind with position 0 can match only at the start of the line, so this is a starts-with test.
  if (line.rfind(prefix, 0) != 0) return std::nan("");
  return std::stod(line.substr(prefix.size()));
}

// Expands a sparse suffix to n values. Entries the file leaves out read as 0, and indices outside
// 0..n-1 are dropped. An absent suffix also gives all zeros, so tests that care about presence ask
// suffix() for a null pointer.
std::vector<double> suffix_values(const sol_file& f, const char* name, int kind, int n) {
  std::vector<double> v(n, 0);
  if (const sol_suffix* s = f.suffix(name, kind))
    for (auto [i, x] : s->values)
      if (i >= 0 && i < n) v[i] = x;
  return v;
}

// One solve and its expected report. objno is the number as the solution file holds it, one less
// than the phrase: objno=2 is stored as 1 and objno=0, no objective, as -1.
struct optimum_case {
  const char* what;
  std::string stub;
  std::vector<std::string> phrases;
  const char* status_text;
  const char* value_line;  // the line that carries the objective value
  double objective;
  std::vector<double> primal;  // empty: not unique, not checked
  int objno;
  int code;
};

TEST(Solve, OptimaOfLinearAndIntegerProblems) {
  const optimum_case cases[] = {
      {"diet LP, minimized",
       examples + "diet",
       {},
       "Optimal solution found",
       "Objective ",
       33.32890894611,
       {0, 9.23812052030794, 0, 0.663658083355455},
       0,
       0},
      {"transport LP",
       examples + "transport",
       {},
       "Optimal solution found",
       "Objective ",
       153.675,
       {50, 300, 0, 275, 0, 275},
       0,
       0},
      {"production LP, maximized",
       data + "production",
       {},
       "Optimal solution found",
       "Objective ",
       36,
       {2, 6},
       0,
       0},
      {"second objective, minimized",
       data + "production",
       {"objno=2"},
       "Optimal solution found",
       "Objective ",
       0,
       {0, 0},
       1,
       0},
      {"maximize keyword overrides the file's sense",
       data + "production",
       {"objno=2", "maximize"},
       "Optimal solution found",
       "Objective ",
       8,
       {2, 6},
       1,
       0},
      {"objno 0: no objective",
       data + "production",
       {"objno=0"},
       "Optimal solution found",
       "Objective ",
       0,
       {},
       -1,
       0},
      {"objective constant",
       data + "constant",
       {},
       "Optimal solution found",
       "Objective ",
       6,
       {1, 0},
       0,
       0},
      {"knapsack MIP, maximized",
       examples + "knapsack",
       {},
       "Global search complete",
       "Best integer solution found ",
       52,
       {},
       0,
       2},
      {"facility location MIP",
       examples + "facility",
       {},
       "Global search complete",
       "Best integer solution found ",
       675,
       {},
       0,
       2},
      {"no constraints, one integer variable",
       data + "lone_integer",
       {},
       "Global search complete",
       "Best integer solution found ",
       3,
       {3},
       0,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    solved s = solve(c.stub, c.phrases);
    EXPECT_EQ(s.run.status, 0);
    // Errors of a run go to standard error, so a clean solve leaves it empty.
    EXPECT_EQ(s.run.err, "");
    ASSERT_TRUE(s.written);
    ASSERT_TRUE(s.sol.ok) << s.sol.error;
    // Fatal because the next line indexes the message.
    ASSERT_GE(s.sol.message.size(), 1u);
    EXPECT_EQ(s.sol.message[0], banner() + ": " + c.status_text);
    if (c.value_line) {
      ASSERT_GE(s.sol.message.size(), 2u);
      EXPECT_NEAR(number_after(s.sol.message[1], c.value_line), c.objective, 1e-6);
    }
    EXPECT_EQ(s.sol.options, (std::vector<long>{3, 1, 1, 0}));
    EXPECT_TRUE(s.sol.has_objno);
    EXPECT_EQ(s.sol.objno, c.objno);
    EXPECT_EQ(s.sol.solve_result, c.code);
    if (c.code >= 300) continue;
    // A solved problem returns a value for each variable and constraint, zeros included, so the
    // stored counts equal the problem's dimensions.
    EXPECT_EQ(s.sol.primal_count, s.sol.var_count);
    EXPECT_EQ(s.sol.dual_count, s.sol.con_count);
    ASSERT_EQ(s.sol.primal.size(), static_cast<std::size_t>(s.sol.var_count));
    for (std::size_t j = 0; j < c.primal.size() && j < s.sol.primal.size(); ++j)
      EXPECT_NEAR(s.sol.primal[j], c.primal[j], 1e-6) << "variable " << j;
  }
}

TEST(Solve, LinearReportCarriesIterationsDualsAndStatuses) {
  solved s = solve(examples + "diet");
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  ASSERT_EQ(s.sol.message.size(), 3u);
  // Compares from the first space on, which leaves the iteration count itself free.
  EXPECT_EQ(s.sol.message[2].substr(s.sol.message[2].find(' ')), " simplex iterations");
  EXPECT_EQ(s.sol.con_count, 3);
  EXPECT_EQ(s.sol.var_count, 4);
  ASSERT_EQ(s.sol.dual.size(), 3u);
  // In a minimization a binding lower limit has a positive dual, a binding upper limit a negative
  // one, and a slack row zero.
  EXPECT_GT(s.sol.dual[0], 0);  // calories: binding minimum
  EXPECT_EQ(s.sol.dual[1], 0);  // protein: slack
  EXPECT_LT(s.sol.dual[2], 0);  // fat: binding maximum
  // Basic milk and potato; the others at their lower bounds. Rows: calories
  // at its lower limit, protein basic, fat at its upper limit.
  EXPECT_EQ(suffix_values(s.sol, "sstatus", 0, 4), (std::vector<double>{3, 1, 3, 1}));
  // With 1 for basic, 3 for at lower and 4 for at upper, two columns and one row are basic: three
  // in all, one per constraint.
  EXPECT_EQ(suffix_values(s.sol, "sstatus", 1, 3), (std::vector<double>{3, 1, 4}));
  // The variables' statuses come before the constraints'.
  ASSERT_EQ(s.sol.suffixes.size(), 2u);
  EXPECT_EQ(s.sol.suffixes[0].kind, 0);
  EXPECT_EQ(s.sol.suffixes[1].kind, 1);
}

// Barrier without crossover: values, but no basis to return.
TEST(Solve, BarrierWithoutCrossover) {
  solved s = solve(examples + "diet", {"barrier", "crossover=0", "barthreads=2"});
  EXPECT_EQ(s.run.status, 0);
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  // The five lines are the status, the objective, the processor count that barthreads=2 brings,
  // the iteration count and the note on the basis.
  ASSERT_EQ(s.sol.message.size(), 5u);
  EXPECT_EQ(s.sol.message[0], banner() + ": Optimal solution found");
  EXPECT_NEAR(number_after(s.sol.message[1], "Objective "), 33.32890894611, 1e-6);
  EXPECT_EQ(s.sol.message[2], "2 processors used.");
  EXPECT_EQ(s.sol.message[3].substr(s.sol.message[3].find(' ')), " barrier iterations");
  EXPECT_EQ(s.sol.message[4], "No basis.");
  EXPECT_EQ(s.sol.solve_result, 0);
  ASSERT_EQ(s.sol.primal.size(), 4u);
  EXPECT_NEAR(s.sol.primal[1], 9.23812052030794, 1e-6);
  EXPECT_EQ(s.sol.dual.size(), 3u);
  // With no basis there are no sstatus suffixes, though primal and dual values are still returned.
  EXPECT_TRUE(s.sol.suffixes.empty());
}

TEST(Solve, InfeasibleAndUnboundedLinearProblems) {
  const struct {
    const char* stub;
    std::vector<std::string> message;
    int code;
  } cases[] = {
      {"infeasible", {"Infeasible problem"}, 200},
      {"unbounded", {"Unbounded problem", "No unbounded vector requested."}, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stub);
    solved s = solve(examples + c.stub);
    EXPECT_EQ(s.run.status, 0);
    ASSERT_TRUE(s.sol.ok) << s.sol.error;
    std::vector<std::string> want = c.message;
    want[0] = banner() + ": " + want[0];
    // Iteration counts, when the optimizer needed any, follow the status.
    std::vector<std::string> got;
    // Matches both the singular and the plural, for any algorithm's name before it.
    for (const auto& l : s.sol.message)
      if (l.find(" iteration") == std::string::npos) got.push_back(l);
    EXPECT_EQ(got, want);
    EXPECT_EQ(s.sol.solve_result, c.code);
    // Neither outcome returns values, yet the variables' statuses are still written.
    EXPECT_EQ(s.sol.dual_count, 0);
    EXPECT_EQ(s.sol.primal_count, 0);
    EXPECT_NE(s.sol.suffix("sstatus", 0), nullptr);
  }
}

TEST(Solve, NoIterationsMeansTheAllSlackBasis) {
  solved s = solve(examples + "infeasible");
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  bool iterated = false;
  for (const auto& l : s.sol.message)
    iterated = iterated || l.find(" iteration") != std::string::npos;
  // The expected statuses below hold for the starting basis alone; after iterations the final
  // basis may be another one, so the test does not apply.
  if (iterated) GTEST_SKIP() << "the optimizer needed iterations";
  // Both variables sit at their lower bounds and both rows are basic.
  EXPECT_EQ(suffix_values(s.sol, "sstatus", 0, 2), (std::vector<double>{3, 3}));
  EXPECT_EQ(suffix_values(s.sol, "sstatus", 1, 2), (std::vector<double>{1, 1}));
}

TEST(Solve, NodeLimitWithAnIncumbent) {
  solved s = solve(data + "market_split", {"maxnode=5"});
  EXPECT_EQ(s.run.status, 0);
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  ASSERT_GE(s.sol.message.size(), 3u);
  EXPECT_EQ(s.sol.message[0], banner() + ": Global search incomplete");
  // Which incumbent five nodes reach is up to the search, so the test asks for a number but fixes
  // no value.
  EXPECT_FALSE(std::isnan(number_after(s.sol.message[1], "Best integer solution found ")));
  // Taken from the end, since the number of lines before it may vary.
  const std::string& nodes = s.sol.message.back();
  EXPECT_NE(nodes.find(" branch and bound node"), std::string::npos) << nodes;
  EXPECT_EQ(s.sol.solve_result, 102);
  ASSERT_EQ(s.sol.primal.size(), 48u);
  // The first 8 variables are not checked for integrality; the 40 after them are compared exactly,
  // not within a tolerance.
  for (std::size_t j = 8; j < 48; ++j)
    EXPECT_EQ(s.sol.primal[j], std::floor(s.sol.primal[j])) << "binary " << j;
  // The basis of the incumbent: one basic variable per constraint.
  std::vector<double> cols = suffix_values(s.sol, "sstatus", 0, 48),
                      rows = suffix_values(s.sol, "sstatus", 1, 4);
  // Of the 48 + 4 = 52 statuses, exactly as many must be basic as there are constraints. Without a
  // returned suffix the count would be 0, so this also shows that a basis came back.
  int basic = 0;
  for (double v : cols) basic += v == 1;
  for (double v : rows) basic += v == 1;
  EXPECT_EQ(basic, 4);
}

// The relaxation has x = 2.9999999, integral within the default miptol:
// whatever the search settings, that is the solution, rounded on return.
TEST(Solve, NearIntegerSolutionIsRoundedWhateverTheSearchSettings) {
  for (std::vector<std::string> phrases : {std::vector<std::string>{},
                                           {"presolve=0", "heuremphasis=0", "cutstrategy=0"},
                                           {"presolve=0"}}) {
    SCOPED_TRACE(phrases.empty() ? "defaults" : phrases[0]);
    solved s = solve(data + "near_integer", phrases);
    ASSERT_TRUE(s.sol.ok) << s.sol.error;
    // The objective line keeps the value before rounding, while the primal value below is exactly
    // 3. maxerr is the distance moved: 3 - 2.9999999 = 1e-07.
    EXPECT_EQ(s.sol.message,
              (std::vector<std::string>{
                  banner() + ": Global search complete", "Best integer solution found 2.9999999",
                  "0 branch and bound nodes", "1 integer variables rounded (maxerr = 1e-07).",
                  "Reducing miptol to something < maxerr might help."}));
    // Rounding shows in the code as well: 12 here, where an integer solve without the note gives
    // 2.
    EXPECT_EQ(s.sol.solve_result, 12);
    EXPECT_EQ(s.sol.primal, std::vector<double>{3});
  }
}

// Lines the engines number as warnings but that only tell how the solve went
// (presolve emptied the problem) are not shown at the default outlev. (The
// search's "No integer variables" came from its preprocessing, which no
// longer runs; its type is in the optimizer's tests.)
TEST(Solve, InformationalEngineLinesOnlyAtOutlevOne) {
  const struct {
    std::string stub;
    const char* line;
  } cases[] = {{data + "constant", "Empty problem"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Both runs are needed. The absence alone would also pass if the engine stopped printing the
    // line or changed its words.
    EXPECT_EQ(solve(c.stub).run.out.find(c.line), std::string::npos);
    EXPECT_NE(solve(c.stub, {"outlev=1"}).run.out.find(c.line), std::string::npos);
  }
}

TEST(Solve, InfeasibleMip) {
  solved s = solve(data + "infeasible_mip");
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  ASSERT_GE(s.sol.message.size(), 3u);
  EXPECT_EQ(s.sol.message[0],
            banner() + ": Global search complete - infeasible (no integer solution found)");
  // Only the label is checked; the bound itself is left open.
  EXPECT_EQ(s.sol.message[1].rfind("Best bound determined so far ", 0), 0u);
  EXPECT_EQ(s.sol.message[2], "0 branch and bound nodes");
  // The linear counterpart of this outcome gives 200.
  EXPECT_EQ(s.sol.solve_result, 201);
  EXPECT_EQ(s.sol.primal_count, 0);
}

// An integer column without bounds gets the ends of the int range; the
// problem is still unbounded, not solved at such a bound.
TEST(Solve, IntegerColumnWithoutBoundsLeavesTheProblemUnbounded) {
  solved s = solve(data + "unbounded_integer");
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  ASSERT_GE(s.sol.message.size(), 2u);
  EXPECT_EQ(s.sol.message[0], banner() + ": Unbounded problem with some integer variables");
  EXPECT_EQ(s.sol.message[1], "0 branch and bound nodes");
  // Differs from the 300 of a continuous unbounded problem, so a caller can tell the two apart by
  // the code.
  EXPECT_EQ(s.sol.solve_result, 301);
  EXPECT_EQ(s.sol.primal_count, 0);
}

TEST(Solve, BestBoundSuffix) {
  solved mip = solve(examples + "knapsack", {"bestbound"});
  ASSERT_TRUE(mip.sol.ok) << mip.sol.error;
  // The same bound is returned under two kinds, each with a single entry at index 0. It equals the
  // knapsack's optimum 52 because the search ran to its end.
  for (int kind : {2 | 4, 3 | 4}) {
    const sol_suffix* b = mip.sol.suffix("bestbound", kind);
    ASSERT_NE(b, nullptr) << kind;
    EXPECT_EQ(b->values, (std::vector<std::pair<int, double>>{{0, 52}}));
  }
  // No integer variables: the bound stays infinite, +Infinity for a minimum.
  solved lp = solve(examples + "diet", {"bestbound"});
  ASSERT_TRUE(lp.sol.ok) << lp.sol.error;
  const sol_suffix* b = lp.sol.suffix("bestbound", 3 | 4);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->values.size(), 1u);
  EXPECT_EQ(b->values[0].second, std::numeric_limits<double>::infinity());
  // The suffix is written on request: without the phrase it is absent, not merely empty.
  EXPECT_EQ(solve(examples + "diet").sol.suffix("bestbound", 3 | 4), nullptr);
}

TEST(Solve, ObjectivePrecision) {
  // The precision comes from the environment, not from a phrase, and counts significant digits:
  // 33.32890894611 is shown as 33.3.
  solved s = solve(examples + "diet", {}, false, {"objective_precision=3"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  EXPECT_EQ(s.sol.message[1], "Objective 33.3");
}

TEST(Solve, WriteprobNamesItsFormat) {
  temp_dir dir;
  // The ending is matched by case, so ".MPS" is rejected although ".mps" is accepted, and the run
  // ends before a solution file is written.
  solved bad = solve(examples + "diet", {"writeprob=" + dir.path() + "/p.MPS"});
  EXPECT_EQ(bad.run.status, 1);
  EXPECT_FALSE(bad.written);
  EXPECT_NE(bad.run.out.find("Expected \"writeprob=...\" to specify a filename ending in \".lp\"\n"
                             "or \".mps\"; got \"" +
                             dir.path() + "/p.MPS\".\n"),
            std::string::npos)
      << bad.run.out;
  for (const char* name : {"/p.lp", "/p.mps"}) {
    solved good = solve(examples + "diet", {"writeprob=" + dir.path() + name});
    EXPECT_EQ(good.run.status, 0) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + name)) << name;
    EXPECT_EQ(good.sol.solve_result, 0) << name;
  }
  // The file is the problem the run solves, sense included.
  solved max = solve(examples + "knapsack", {"writeprob=" + dir.path() + "/k.lp"});
  EXPECT_EQ(max.run.status, 0);
  std::string lp = read_file(dir.path() + "/k.lp");
  // The knapsack is a maximization, so a minimizing export would be a different problem.
  EXPECT_NE(lp.find("\nMaximize\n"), std::string::npos) << lp;
}

TEST(Solve, ObjectiveOutOfRangeEndsTheRun) {
  // The second objective of this file is solved elsewhere in these tests, so 3 is the first number
  // past the end.
  solved s = solve(data + "production", {"objno=3"});
  EXPECT_EQ(s.run.status, 1);
  EXPECT_FALSE(s.written);
  EXPECT_NE(s.run.out.find("Objective 3 does not exist.\n"), std::string::npos) << s.run.out;
}

// A message that ends the load phase comes after what the run printed before
// it, also when standard output is a pipe with a buffer of its own.
TEST(Solve, LoadPhaseEndsAfterTheIntegralityNote) {
  temp_dir dir;
  // x^3 + y with y integer: refused even when integrality is ignored.
  nl_dims d;
  // One nonlinear variable, x, and one integer variable that enters linearly, y. The nonlinear one
  // comes first, so y is variable 1 in the G segment.
  d.nlo = 1, d.nlvo = 1, d.lin_int = 1;
  dir.write("cubic.nl", nl_text(d, "O0 0\n" + ex("o5 v0 n3") + "b\n3\n3\nG0 1\n1 1\n"));
  // The parent directories do not exist, so the file cannot be created.
  const std::string unwritable = dir.path() + "/no/such/dir/p.lp";
  const struct {
    std::string stub;
    std::vector<std::string> phrases;
    int status;
    std::string tail;
  } cases[] = {
      {examples + "knapsack",
       {"relax", "objno=3"},
       1,
       "Ignoring integrality of 10 variables.\nObjective 3 does not exist.\n"},
      {examples + "knapsack",
       {"relax", "writeprob=" + unwritable},
       1,
       "Ignoring integrality of 10 variables.\nCould not write \"" + unwritable + "\".\n"},
      // the refusal's words wrap at column 72
      {dir.path() + "/cubic", {"relax"}, 4, "Ignoring integrality of 1 variable.\nSorry, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrases.back());
    solved s = solve(c.stub, c.phrases);
    EXPECT_EQ(s.run.status, c.status);
    EXPECT_FALSE(s.written);
    // Rebuilds how the run echoes its phrases: the banner and ": " once, then a phrase per line.
    // For the first case that is "<banner>: relax", then "objno=3", and the integrality note
    // follows directly.
    std::string echo = banner() + ": ";
    for (const auto& p : c.phrases) echo += p + "\n";
    // Where the refusal wraps depends on the length of the banner, so that case is compared up to
    // "Sorry, " only. The others must match in full, which also fixes the order of the lines.
    if (c.status == 4)
      EXPECT_EQ(s.run.out.rfind(echo + c.tail, 0), 0u) << s.run.out;
    else
      EXPECT_EQ(s.run.out, echo + c.tail);
  }
}

TEST(Solve, BasisFiles) {
  temp_dir dir;
  // The order of the runs matters: the first writes lp.bas and the last starts from it.
  const std::string lp_bas = dir.path() + "/lp.bas", mip_bas = dir.path() + "/mip.bas";
  solved lp = solve(examples + "diet", {"basisout=" + lp_bas});
  EXPECT_EQ(lp.run.status, 0);
  EXPECT_TRUE(std::filesystem::exists(lp_bas));
  // A MIP's final basis is not saved.
  solved mip = solve(examples + "knapsack", {"basisout=" + mip_bas});
  EXPECT_EQ(mip.run.status, 0);
  // Asking for a basis file does not disturb the integer solve; it still ends with the usual code.
  EXPECT_EQ(mip.sol.solve_result, 2);
  EXPECT_FALSE(std::filesystem::exists(mip_bas));
  solved again = solve(examples + "diet", {"basisin=" + lp_bas});
  EXPECT_EQ(again.run.status, 0);
  EXPECT_EQ(again.sol.solve_result, 0);
}

// Errors of the run: "<program>: Error <text>.\n" on standard error, status 1,
// no solution file.
TEST(Solve, RunErrorsOnStandardError) {
  temp_dir dir;
  const struct {
    std::string phrase;
    const char* text;
  } cases[] = {
      {"basisin=" + dir.path() + "/none.bas", "loading an initial basis"},
      {"logfile=" + dir.path() + "/no/dir/x.log", "opening the logfile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    solved s = solve(examples + "diet", {c.phrase});
    EXPECT_EQ(s.run.status, 1);
    EXPECT_EQ(s.run.err, std::string("xpress: Error ") + c.text + ".\n");
    // The output stops after the echoed phrase, so no solve report precedes or follows the error.
    EXPECT_EQ(s.run.out, banner() + ": " + c.phrase + "\n");
    EXPECT_FALSE(s.written);
  }
}

// "\nTimes (seconds):\nInput =  %g\nSolve =  %g\nOutput = %g\n" ends the run,
// after the solve report.
TEST(Solve, TimingReportComesLast) {
  // This run has no -VORN and names the problem relative to its working directory, so the files
  // are copied there, away from the shared examples.
  temp_dir here;
  for (const char* ext : {".nl", ".row", ".col"})
    std::filesystem::copy_file(examples + "diet" + ext, here.path() + "/diet" + ext);
  program_result r = run_xpress({"xpress", "diet", "timing"}, {here.path(), clean_env});
  EXPECT_EQ(r.status, 0);
  const std::string head = "\nTimes (seconds):\n";
  std::size_t at = r.out.find(head);
  ASSERT_NE(at, std::string::npos) << r.out;
  // Also fails when the status line is missing, because find then returns npos, which is not less
  // than at.
  EXPECT_LT(r.out.find(": Optimal solution found\n"), at) << r.out;
  std::istringstream times(r.out.substr(at + head.size()));
  for (const char* label : {"Input =  ", "Solve =  ", "Output = "}) {
    std::string line;
    ASSERT_TRUE(std::getline(times, line)) << r.out;
    ASSERT_EQ(line.rfind(label, 0), 0u) << line;
    // The three labels are padded to the same 9 characters, so the number starts at index 9 on
    // each line. The times vary from run to run and need only be nonnegative.
    EXPECT_GE(std::stod(line.substr(9)), 0) << line;
  }
  // Nothing may follow the last of the three lines.
  EXPECT_EQ(times.peek(), EOF) << r.out;
}

TEST(Solve, RelaxIgnoresIntegrality) {
  solved s = solve(examples + "knapsack", {"relax"});
  EXPECT_EQ(s.run.status, 0);
  EXPECT_NE(s.run.out.find("Ignoring integrality of 10 variables.\n"), std::string::npos)
      << s.run.out;
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  EXPECT_EQ(s.sol.message[0], banner() + ": Optimal solution found");
  // The relaxation of a maximization can only be as good or better: 52.75 against 52 with
  // integrality. The solve is now continuous, so the line starts with "Objective " and the code is
  // 0.
  EXPECT_NEAR(number_after(s.sol.message[1], "Objective "), 52.75, 1e-9);
  EXPECT_EQ(s.sol.solve_result, 0);
  // A continuous solve returns a basis.
  EXPECT_NE(s.sol.suffix("sstatus", 0), nullptr);
}

TEST(Solve, NonlinearObjectiveIsRefused) {
  solved s = solve(data + "nonlinear");
  EXPECT_EQ(s.run.status, 4);
  EXPECT_FALSE(s.written);
  // Words joined again give the sentence; no line passes column 72.
  std::string out = s.run.out, joined;
  // Without the refusal find returns npos and substr throws, which fails the test.
  std::istringstream lines(out.substr(out.find("Sorry, ")));
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 72u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, "Sorry, " + banner() + " cannot handle a non-quadratic nonlinear objective");
}

TEST(Solve, BinaryProblemGetsABinarySolutionFile) {
  solved text = solve(examples + "diet");
  solved bin = solve(data + "diet_binary", {}, true);
  EXPECT_EQ(bin.run.status, 0);
  ASSERT_TRUE(bin.sol.ok) << bin.sol.error;
  std::string message;
  for (const auto& l : text.sol.message) message += (message.empty() ? "" : "\n") + l;
  // The binary file holds the message as one string: the text file's lines joined by newlines,
  // with none at the end.
  EXPECT_EQ(bin.sol.raw_message, message);
  EXPECT_EQ(bin.sol.options, text.sol.options);
  // Compared exactly, so both formats have to carry the same doubles and the text form may not
  // lose digits.
  EXPECT_EQ(bin.sol.primal, text.sol.primal);
  EXPECT_EQ(bin.sol.dual, text.sol.dual);
  EXPECT_EQ(bin.sol.objno, 0);
  EXPECT_EQ(bin.sol.solve_result, 0);
  ASSERT_EQ(bin.sol.suffixes.size(), text.sol.suffixes.size());
  for (std::size_t i = 0; i < bin.sol.suffixes.size(); ++i)
    EXPECT_EQ(bin.sol.suffixes[i].values, text.sol.suffixes[i].values);

  solved mip = solve(data + "knapsack_binary", {}, true);
  ASSERT_TRUE(mip.sol.ok) << mip.sol.error;
  EXPECT_EQ(mip.sol.solve_result, 2);
  double value = 0;
  // The objective is recomputed from the returned choice of items, since several choices may reach
  // 52. Small whole numbers add up without rounding, so the comparison can be exact.
  const double v[] = {15, 10, 9, 5, 12, 7, 8, 11, 6, 14};
  for (int j = 0; j < 10; ++j) value += v[j] * mip.sol.primal[j];
  EXPECT_EQ(value, 52);
}

// Without -VORN: a person at the terminal, the file only on request.
TEST(Solve, WantsolBitsWithoutVorn) {
  // Bit 1 writes the file, 2 prints the variables, 4 prints the constraints' duals and 8 silences
  // the message. -s writes diet.sol like bit 1, and -o writes to the name it is given instead.
  const struct {
    std::vector<std::string> args;
    bool file;
    bool message;
    const char* table;  // header line of the table printed, if any
  } cases[] = {
      {{"diet"}, false, true, nullptr},
      {{"diet", "wantsol=1"}, true, true, nullptr},
      {{"diet", "wantsol=2"}, false, true, "variable     value"},
      {{"diet", "wantsol=4"}, false, true, "constraint  dual value"},
      {{"diet", "wantsol=8"}, false, false, nullptr},
      {{"-s", "diet"}, true, true, nullptr},
      {{"-o", "other.sol", "diet"}, false, true, nullptr},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += " " + a;
    SCOPED_TRACE(label);
    temp_dir dir;
    for (const char* ext : {".nl", ".row", ".col"})
      std::filesystem::copy_file(examples + "diet" + ext, dir.path() + "/diet" + ext);
    std::vector<std::string> args = {"xpress"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The message is expected in most cases despite solver_msg=0, so without -VORN this setting
    // does not silence it.
    program_result r = run_xpress(args, {dir.path(), {"xpress_options=", "solver_msg=0"}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/diet.sol"), c.file);
    bool has_message = r.out.rfind(banner() + ": Optimal solution found\nObjective ", 0) == 0;
    EXPECT_EQ(has_message, c.message) << r.out;
    if (c.table) {
      EXPECT_NE(r.out.find(std::string("\n\n") + c.table + "\n"), std::string::npos) << r.out;
    } else {
      // Both table headers end in " value", so one search rules out either table.
      EXPECT_EQ(r.out.find(" value\n"), std::string::npos) << r.out;
    }
    if (!c.message) {
      EXPECT_EQ(r.out, "");
    }
    // diet.sol is not expected in this case, so the file under the given name has to be read to
    // show that the solution went there.
    if (c.args[0] == "-o") {
      sol_file f = read_sol_text(read_file(dir.path() + "/other.sol"));
      EXPECT_TRUE(f.ok) << f.error;
      EXPECT_EQ(f.solve_result, 0);
    }
  }
}

TEST(Solve, PrimalTableNamesEveryVariable) {
  temp_dir dir;
  for (const char* ext : {".nl", ".row", ".col"})
    std::filesystem::copy_file(examples + "diet" + ext, dir.path() + "/diet" + ext);
  program_result r = run_xpress({"xpress", "diet", "wantsol=2"},
                                {dir.path(), {"xpress_options=", "solver_msg=0"}});
  // Skips the two newlines, so the stream starts at the header, which the next read discards.
  std::istringstream in(r.out.substr(r.out.find("\n\nvariable") + 2));
  std::string line;
  std::getline(in, line);
  const char* names[] = {"buy[bread]", "buy[milk]", "buy[cheese]", "buy[potato]"};
  const double values[] = {0, 9.23812052030794, 0, 0.663658083355455};
  // The longest name has 11 characters, as in "buy[cheese]", so the values start at column 13.
  // Variables at zero are listed too, in the order of the problem.
  for (int j = 0; j < 4; ++j) {
    ASSERT_TRUE(std::getline(in, line));
    // "%-*s%.g" with the width of the longest name plus 2.
    EXPECT_EQ(line.substr(0, 13), (names[j] + std::string(13, ' ')).substr(0, 13));
    EXPECT_NEAR(std::stod(line.substr(13)), values[j], 1e-9);
  }
}

}  // namespace
