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
#include "support/nl_fixture.h"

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
                  const std::vector<std::string>& env = {}, const std::string& col = "") {
  temp_dir dir;
  dir.write("p.nl", nl_text(d, body));
  if (!col.empty()) dir.write("p.col", col);
  std::string stub = dir.path() + "/p";
  std::vector<std::string> args = {"xpress", stub, "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  std::vector<std::string> e = clean_env;
  for (const auto& v : env) {
    if (v.rfind("mip_priorities=", 0) == 0) e.erase(e.end() - 1);  // the given one instead
    e.push_back(v);
  }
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
  std::string s =
      "S" + std::to_string(kind) + " " + std::to_string(entries.size()) + " " + name + "\n";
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

// The same variables, maximize 2x + y: 16 at x = 8 without the logical
// constraint. Each one below rules out x >= 9 when b takes the value that
// does not switch the x <= 3 (or x = 2) branch on, so the search must
// switch it on.
TEST(Structure, LogicalConstraintsAreEnforced) {
  const struct {
    const char* what;
    const char* lcon;
    double objective, b, x;
  } cases[] = {
      {"b = 1 implies x <= 3, else x >= 9", "o72 o24 v0 n1 o23 v1 n3 o28 v1 n9", 11, 1, 3},
      {"b = 0 implies x <= 3, else x >= 9", "o72 o24 v0 n0 o23 v1 n3 o28 v1 n9", 11, 0, 3},
      {"b = 1 implies x = 2, else x >= 9", "o72 o24 v0 n1 o24 v1 n2 o28 v1 n9", 10, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string body = logical_body(c.lcon);
    body.replace(body.find("O0 0"), 4, "O0 1");
    body.replace(body.find("G0 1\n1 1\n"), 10, "G0 2\n1 2\n2 1\n");
    solved s = solve_text(logical_dims(1), body);
    ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
    EXPECT_EQ(s.run.status, 0) << s.run.out << s.run.err;
    EXPECT_NEAR(objective_of(s.sol), c.objective, 1e-6) << s.run.out;
    ASSERT_EQ(s.sol.primal.size(), 3u);
    EXPECT_NEAR(s.sol.primal[0], c.b, 1e-6);
    EXPECT_NEAR(s.sol.primal[1], c.x, 1e-6);
    EXPECT_NEAR(s.sol.primal[2], 8 - c.x, 1e-6);
  }
}

// x[1], x[2], y integer in [0, 5] (the first continuous and nonlinear
// when asked), x[1] + x[2] + y <= 9, maximize their sum.
nl_dims named_integers(bool first_continuous) {
  nl_dims d;
  d.n = 3, d.m = 1, d.col_name_len = 4;
  d.lin_int = first_continuous ? 2 : 3;
  d.nlvc = first_continuous ? 1 : 0;
  return d;
}
std::string named_integers_body(const std::string& suffixes = "") {
  return "O0 1\nn0\nC0\nn0\nr\n1 9\nb\n0 0 5\n0 0 5\n0 0 5\nJ0 3\n0 1\n1 1\n2 1\n"
         "G0 3\n0 1\n1 1\n2 1\n" +
         suffixes;
}
const std::string names = "x[1]\nx[2]\ny\n";

// A lazy row holds in the answer: the first search, without
// x[1] + x[2] + y <= 9, reaches 15; the row then comes back.
TEST(Structure, LazyRowsAreKept) {
  solved s = solve_text(named_integers(false), named_integers_body(suffix(1, "lazy", {"0 1"})));
  ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
  EXPECT_EQ(s.run.status, 0) << s.run.out << s.run.err;
  EXPECT_NEAR(objective_of(s.sol), 9, 1e-9) << s.run.out;
}

TEST(Structure, LegacyPriorityVariable) {
  const struct {
    const char* value;
    bool continuous_first;
    int status;
    const char* out;
  } cases[] = {
      {"x 5", false, 0, "$mip_priorities used:\n\tx\t5\n"},
      {"  x=5 , y = 3", false, 0, "$mip_priorities used:\n\tx\t5\n\ty\t3\n"},
      {"!echo x 5", false, 0, ""},
      {"!quit x 0", false, 0,
       "\"0\" is not a positive integer <= 2147483647:\n\tbad $mip_priorities entry for x.\n"},
      {"x 0 y 3", false, 2,
       "\"0\" is not a positive integer <= 2147483647:\n\tbad $mip_priorities entry for x.\n"
       "Ignoring further entries in $mip_priorities.\n"},
      {"x", false, 2, "Missing priority for x.\n"},
      {"z 4", false, 2, "Ignoring $mip_priorities pair \"z 4\" -- bad name.\n"},
      {"!quit z 4", false, 0, "Ignoring $mip_priorities pair \"z 4\" -- bad name.\n"},
      {"x 5 x 6", false, 2,
       "Duplicate $mip_priorities pair \"x 5\".\nValid $mip_priorities seen:\n\tx\t6\n"},
      {"!foo y 2", false, 2,
       "Bad control word \"!foo\" in $mip_priorities\nValid $mip_priorities seen:\n\ty\t2\n"},
      {"x 5", true, 2, "$mip_priority entry for noninteger variable x.\n"},
      {"!quit x 5", true, 0, "Ignoring $mip_priority entry for noninteger variable x.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    solved s = solve_text(named_integers(c.continuous_first), named_integers_body(), {},
                          {std::string("mip_priorities=") + c.value}, names);
    EXPECT_EQ(s.run.status, c.status) << s.run.out << s.run.err;
    EXPECT_NE(s.run.out.find(c.out), std::string::npos) << s.run.out;
    if (!*c.out) {
      EXPECT_EQ(s.run.out.find("mip_priorities"), std::string::npos) << s.run.out;
    }
    EXPECT_EQ(s.written, c.status == 0);
  }
}

TEST(Structure, LegacyPriorityVariableWithoutNames) {
  nl_dims d = named_integers(false);
  d.col_name_len = 0;
  solved s = solve_text(d, named_integers_body(), {}, {"mip_priorities=x 5"}, names);
  EXPECT_EQ(s.run.status, 2);
  EXPECT_NE(s.run.out.find("No .col file; can't process $mip_priorities.\n"
                           "To get a .col file, in your VORN session say\n"
                           "\toption auxfiles c;\nbefore saying\n\twrite ...\n"),
            std::string::npos)
      << s.run.out;

  solved missing =
      solve_text(named_integers(false), named_integers_body(), {}, {"mip_priorities=!quit x 5"});
  EXPECT_EQ(missing.run.status, 0);
  EXPECT_NE(missing.run.out.find("/p.col; ignoring $mip_priorities.\n"), std::string::npos)
      << missing.run.out;

  // A line without a base name spoils the name file.
  solved bad = solve_text(named_integers(false), named_integers_body(), {}, {"mip_priorities=x 5"},
                          "x[1]\n[2]\ny\n");
  EXPECT_EQ(bad.run.status, 2);
  EXPECT_NE(bad.run.out.find("Bad line 2 in "), std::string::npos) << bad.run.out;
  EXPECT_NE(bad.run.out.find("/p.col; can't process $mip_priorities.\n"), std::string::npos)
      << bad.run.out;
}

TEST(Structure, NotesOnSuffixValues) {
  const struct {
    const char* what;
    bool lp;
    std::string suffixes;
    const char* out;
  } cases[] = {
      {"three bad incoming statuses", true, "S0 3 sstatus\n0 9\n1 9\n2 9\n",
       "XPRESS driver: incoming cstat[0] = 9\n"
       "Xpress-MP driver: 2 messages about bad incoming cstat values suppressed.\n"},
      {"two bad incoming statuses", true, "S0 2 sstatus\n0 9\n2 -1\n",
       "XPRESS driver: incoming cstat[0] = 9\nXPRESS driver: incoming cstat[2] = -1\n"},
      {"a bad row status", true, "S1 1 sstatus\n0 8\n", "XPRESS driver: incoming rstat[0] = 8\n"},
      {"direction and priority out of range", false,
       "S0 2 priority\n0 5\n2 -2\nS0 2 direction\n1 -1\n2 2\n",
       "Treating 1 .direction values outside [-1, 1] as 0.\n"
       "Treating 1 negative .priority values as 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nl_dims d = named_integers(false);
    if (c.lp) d.lin_int = 0;
    solved s = solve_text(d, named_integers_body(c.suffixes));
    EXPECT_EQ(s.run.status, 0) << s.run.err;
    EXPECT_NE(s.run.out.find(c.out), std::string::npos) << s.run.out;
    EXPECT_NEAR(objective_of(s.sol), 9, 1e-9);
  }
}

}  // namespace
