// IIS and rays through whole runs on generated LPs: the suffixes the driver
// writes are checked by independent solves and by the problem's own rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/lp_families.h"
#include "support/run_program.h"
#include "support/sol_file.h"
#include "support/nl_fixture.h"

namespace {

using testlp::kInfinity;

const std::vector<std::string> clean_env = {"xpress_options=", "solver_msg="};

// Seventeen significant digits bring a double back unchanged from text, so the file given to the
// driver carries the same coefficients the checks compute with.
std::string num(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

// The leading digit tells the reader which numbers follow: 0 both bounds, 1 an upper, 2 a lower, 3
// none, 4 one value for both. Equality is tested first, so 2 and 2 give "4 2" rather than a range;
// minus infinity and 5 give "1 5". The test for two infinities must precede the single ones, or a
// free entry would print an infinite bound.
std::string bound_line(double lo, double up) {
  if (lo == up) return "4 " + num(lo);
  if (std::isinf(lo) && std::isinf(up)) return "3";
  if (std::isinf(lo)) return "1 " + num(up);
  if (std::isinf(up)) return "2 " + num(lo);
  return "0 " + num(lo) + " " + num(up);
}

// The LP as a problem file, minimized; the last `integers` columns integer.
std::string nl_of(const testlp::dense& d, int integers = 0) {
  // The bounds come from the same system_of that the tests use for their checks, so file and
  // checks describe one problem.
  const testlp::lin_system s = testlp::system_of(d);
  const int n = static_cast<int>(d.obj.size()), m = static_cast<int>(d.rows.size());
  nl_dims dims;
  dims.n = n, dims.m = m, dims.lin_int = integers;
  std::string body;
  // Each row and the objective get the constant 0 as nonlinear part; the coefficients follow in
  // the J and G segments.
  for (int i = 0; i < m; ++i) body += "C" + std::to_string(i) + "\nn0\n";
  body += "O0 0\nn0\nr\n";
  for (int i = 0; i < m; ++i) body += bound_line(s.rlo[i], s.rup[i]) + "\n";
  body += "b\n";
  for (int j = 0; j < n; ++j) body += bound_line(s.clo[j], s.cup[j]) + "\n";
  for (int i = 0; i < m; ++i) {
    // The J header states how many entries follow, so the cells are collected and counted before
    // it is written. Zero coefficients are left out of both.
    std::string cells;
    int count = 0;
    for (int j = 0; j < n; ++j)
      if (d.rows[i][j] != 0) cells += std::to_string(j) + " " + num(d.rows[i][j]) + "\n", ++count;
    body += "J" + std::to_string(i) + " " + std::to_string(count) + "\n" + cells;
  }
  std::string cells;
  int count = 0;
  for (int j = 0; j < n; ++j)
    if (d.obj[j] != 0) cells += std::to_string(j) + " " + num(d.obj[j]) + "\n", ++count;
  // An objective without nonzero coefficients gets no G segment at all, whereas an empty row still
  // gets its J header with count 0.
  if (count) body += "G0 " + std::to_string(count) + "\n" + cells;
  return nl_text(dims, body);
}

struct solved {
  program_result run;
  sol_file sol;
};

solved solve(const std::string& nl, const std::vector<std::string>& phrases) {
  temp_dir dir;
  dir.write("p.nl", nl);
  std::vector<std::string> args = {"xpress", dir.path() + "/p", "-VORN"};
  args.insert(args.end(), phrases.begin(), phrases.end());
  solved s;
  s.run = run_xpress(args, {dir.path(), clean_env});
  // The solution file is parsed while dir is still in scope; the result holds no path into it.
  s.sol = read_sol_text(read_file(dir.path() + "/p.sol"));
  return s;
}

// Expands a sparse suffix into one value per row or column. Kind 1 is indexed by row, kind 0 by
// column, and so is kind 4 as used for unbdd. A missing suffix reads as all zeros, so a test that
// needs it present must ask suffix() itself. An index beyond count throws through at().
std::vector<double> values(const sol_file& f, const char* name, int kind, std::size_t count) {
  std::vector<double> v(count, 0.0);
  if (const sol_suffix* s = f.suffix(name, kind))
    for (auto [i, x] : s->values) v.at(i) = x;
  return v;
}

// Matches whole lines, so counts and endings must be exact: a line ending in "constraints and
// variables" does not pass for one ending in "constraints".
bool has_line(const sol_file& f, const std::string& line) {
  for (const auto& l : f.message)
    if (l == line) return true;
  return false;
}

// The members the suffix values name: 1 lower side, 3 upper, 2 both.
testlp::lin_system members(const testlp::lin_system& whole, const std::vector<double>& con,
                           const std::vector<double>& var, int drop) {
  // Starts from a copy for the coefficients; keep then resets every bound in it and restores from
  // whole just the sides that are members.
  testlp::lin_system t = whole;
  // Counts members only, rows before columns: a zero value returns before at++ is reached. With
  // con {1} and var {3, 2}, drop 1 leaves out the upper bound of column 0. A drop of -1 matches
  // nothing and keeps the full set. A member with value 2 loses both sides together.
  int at = 0;
  auto keep = [&](double v, double& lo, double& up, double wlo, double wup) {
    lo = -kInfinity, up = kInfinity;
    if (v == 0 || at++ == drop) return;
    if (v == 1 || v == 2) lo = wlo;
    if (v == 3 || v == 2) up = wup;
  };
  for (std::size_t i = 0; i < con.size(); ++i)
    keep(con[i], t.rlo[i], t.rup[i], whole.rlo[i], whole.rup[i]);
  for (std::size_t j = 0; j < var.size(); ++j)
    keep(var[j], t.clo[j], t.cup[j], whole.clo[j], whole.cup[j]);
  return t;
}

TEST(Analysis, IisSuffixesNameAnIrreducibleInfeasibleSet) {
  for (unsigned seed = 100; seed < 125; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const testlp::dense d = testlp::infeasible_lp(seed);
    const testlp::lin_system whole = testlp::system_of(d);
    solved s = solve(nl_of(d), {"iis"});
    ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
    ASSERT_EQ(s.sol.message.at(0), "XPRESS 1.0.0(cbc 2.10.8): Infeasible problem");
    EXPECT_EQ(s.sol.solve_result, 200);
    EXPECT_TRUE(s.sol.primal.empty());
    const auto con = values(s.sol, "iis", 1, d.rows.size()),
               var = values(s.sol, "iis", 0, d.obj.size());
    int rows = 0, cols = 0;
    // A member counts once whatever its value, so a two-sided one is a single item in the message
    // and a single step in the removal loop below.
    for (double v : con) rows += v != 0;
    for (double v : var) cols += v != 0;
    EXPECT_TRUE(has_line(s.sol, "Returning an IIS involving " + std::to_string(cols) +
                                    " variables and " + std::to_string(rows) + " constraints."));
    // The full set must be infeasible on its own, and leaving out any one member must make it
    // feasible. The first shows that the set explains the conflict, the second that it has no
    // superfluous member.
    EXPECT_EQ(testlp::clp_feasible(members(whole, con, var, -1)), 0);
    for (int k = 0; k < rows + cols; ++k)
      EXPECT_EQ(testlp::clp_feasible(members(whole, con, var, k)), 1) << k;
    // iso only on members, and the line names the kinds that have it.
    const auto iso_con = values(s.sol, "iso", 1, d.rows.size()),
               iso_var = values(s.sol, "iso", 0, d.obj.size());
    bool on_con = false, on_var = false;
    for (std::size_t i = 0; i < con.size(); ++i) {
      if (iso_con[i]) {
        EXPECT_NE(con[i], 0);
      }
      on_con = on_con || iso_con[i];
    }
    for (std::size_t j = 0; j < var.size(); ++j) {
      if (iso_var[j]) {
        EXPECT_NE(var[j], 0);
      }
      on_var = on_var || iso_var[j];
    }
    const char* kinds = on_con && on_var ? "constraints and variables"
                        : on_con         ? "constraints"
                                         : "variables";
    // With no iso value anywhere, kinds falls through to "variables", but the expected result is
    // then false, so the line must be absent.
    EXPECT_EQ(has_line(s.sol, std::string("Nonzero values of suffix iso identify single ") + kinds),
              on_con || on_var);
  }
}

TEST(Analysis, IisEdgeCases) {
  // A single bound against a row: x0 + x1 >= 5 with x0 <= 1, x1 fixed at 2.
  testlp::dense one{{1, 1}, {{1, 1}}, "G", {5}, {}, {0, 2}, {1, 2}, ""};
  solved s = solve(nl_of(one), {"iis"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
  EXPECT_TRUE(has_line(s.sol, "Returning an IIS involving 2 variables and 1 constraints."));
  EXPECT_EQ(values(s.sol, "iis", 1, 1), std::vector<double>{1});
  // The row can reach at most 1 + 2 = 3, short of 5. Column 0 takes part with its upper bound,
  // hence 3; the fixed column 1 is reported with both sides, hence 2.
  EXPECT_EQ(values(s.sol, "iis", 0, 2), (std::vector<double>{3, 2}));
  EXPECT_TRUE(
      has_line(s.sol, "Nonzero values of suffix iso identify single constraints and variables"));
  EXPECT_TRUE(has_line(s.sol, "whose bounds might cause the infeasibility."));

  // Only a variable's bound can be relaxed alone: x0 - x1 = 0, x0 + x1 = 2 (fixing x0
  // = x1 = 1), x0 <= 0.5 and x1 <= 3.
  testlp::dense var{{0, 0}, {{1, -1}, {1, 1}}, "EE", {0, 2}, {}, {0, 0}, {0.5, 3}, ""};
  s = solve(nl_of(var), {"iis"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  EXPECT_TRUE(has_line(s.sol, "Returning an IIS involving 1 variables and 2 constraints."));
  // Equality rows are members with both sides. They force x1 = 1, well within its bound of 3, so
  // column 1 stays out of the set.
  EXPECT_EQ(values(s.sol, "iis", 1, 2), (std::vector<double>{2, 2}));
  EXPECT_EQ(values(s.sol, "iis", 0, 2), (std::vector<double>{3, 0}));

  // A single bound behind two conflicts (x0 <= -1, x0 <= -2, x0 >= 0): only
  // the variable is isolated.
  testlp::dense bound{{0}, {{1}, {1}}, "LL", {-1, -2}, {}, {0}, {kInfinity}, ""};
  s = solve(nl_of(bound), {"iis"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  // Either row conflicts with x0 >= 0 by itself, so an irreducible set holds just one of them.
  // Which one is left open here.
  EXPECT_TRUE(has_line(s.sol, "Returning an IIS involving 1 variables and 1 constraints."));
  EXPECT_EQ(values(s.sol, "iis", 0, 1), std::vector<double>{1});
  EXPECT_EQ(values(s.sol, "iso", 0, 1), std::vector<double>{1});
  // Relaxing one row leaves the other in conflict, while lowering the bound of x0 to -2 settles
  // both.
  EXPECT_EQ(values(s.sol, "iso", 1, 2), (std::vector<double>{0, 0}));
  EXPECT_TRUE(has_line(s.sol, "Nonzero values of suffix iso identify single variables"));

  // Without the keyword: no IIS suffixes, no values.
  s = solve(nl_of(one), {});
  ASSERT_TRUE(s.sol.ok);
  EXPECT_EQ(s.sol.suffix("iis", 1), nullptr);
  EXPECT_EQ(s.sol.suffix("iis", 0), nullptr);
  EXPECT_EQ(s.sol.suffix("iso", 1), nullptr);
  EXPECT_TRUE(s.sol.primal.empty());
  for (const auto& l : s.sol.message) EXPECT_EQ(l.find("IIS"), std::string::npos);

  // A MIP whose relaxation is infeasible: x0 + x1 >= 3 over integers in [0, 1].
  testlp::dense mip{{1, 1}, {{1, 1}}, "G", {3}, {}, {0, 0}, {1, 1}, ""};
  s = solve(nl_of(mip, 2), {"iis"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  EXPECT_TRUE(has_line(s.sol, "Returning an IIS involving 2 variables and 1 constraints."))
      << s.run.out;
  // Even fractional values reach only 1 + 1 = 2, below 3, so both upper bounds are needed.
  EXPECT_EQ(values(s.sol, "iis", 0, 2), (std::vector<double>{3, 3}));
}

// d is a ray of the minimization d describes: rows and finite bounds keep
// holding along it and the objective falls.
void expect_ray(const testlp::dense& d, const std::vector<double>& ray) {
  const testlp::lin_system s = testlp::system_of(d);
  double cd = 0, size = 0;
  // The tolerances below scale with the sum of absolute entries, so multiplying a ray by a
  // positive factor does not change the verdict.
  for (std::size_t j = 0; j < ray.size(); ++j) cd += d.obj[j] * ray[j], size += std::fabs(ray[j]);
  // A zero vector would satisfy every row and bound check, so it is ruled out first. A failure
  // here leaves this function but not the calling test.
  ASSERT_GT(size, 0);
  EXPECT_LT(cd, -1e-9 * size);
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    double ad = 0;
    for (std::size_t j = 0; j < ray.size(); ++j) ad += d.rows[i][j] * ray[j];
    // Only the sign of the change matters, not the bound's value: a finite lower side forbids a
    // decrease, a finite upper side an increase. An equality row gets both checks and must stay
    // constant.
    if (!std::isinf(s.rlo[i])) {
      EXPECT_GE(ad, -1e-9 * size) << "row " << i;
    }
    if (!std::isinf(s.rup[i])) {
      EXPECT_LE(ad, 1e-9 * size) << "row " << i;
    }
  }
  for (std::size_t j = 0; j < ray.size(); ++j) {
    if (!std::isinf(s.clo[j])) {
      EXPECT_GE(ray[j], -1e-9 * size) << "column " << j;
    }
    if (!std::isinf(s.cup[j])) {
      EXPECT_LE(ray[j], 1e-9 * size) << "column " << j;
    }
  }
}

TEST(Analysis, RaysAreDirectionsOfUnboundedness) {
  int resolved = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const char* mode : {"ray=1", "ray=2"}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " " + mode);
      const testlp::dense d = testlp::unbounded_lp(seed);
      solved s = solve(nl_of(d), {mode});
      ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out << s.run.err;
      ASSERT_EQ(s.sol.message.at(0), "XPRESS 1.0.0(cbc 2.10.8): Unbounded problem");
      for (const auto& l : s.sol.message)
        EXPECT_EQ(l.rfind("No unbounded vector", 0), std::string::npos) << l;
      // Checked before values is called, which would turn a missing suffix into zeros.
      ASSERT_NE(s.sol.suffix("unbdd", 4), nullptr);
      expect_ray(d, values(s.sol, "unbdd", 4, d.obj.size()));
      // Counted over all 80 runs; no single seed or mode has to need a re-solve.
      for (const auto& l : s.sol.message)
        if (l.find(" extra simplex iteations computing .unbdd") != std::string::npos) ++resolved;
    }
  }
  // The re-solves without presolve took iterations and said so.
  EXPECT_GT(resolved, 0);
}

TEST(Analysis, RayEdgeCases) {
  // min 2 x0 with x0 <= 5 and no lower bound: the ray runs down from the bound.
  testlp::dense down{{2, 0}, {{0, 1}}, "L", {3}, {}, {-kInfinity, 0}, {5, 1}, ""};
  solved s = solve(nl_of(down), {"ray=1"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error;
  std::vector<double> ray = values(s.sol, "unbdd", 4, 2);
  EXPECT_LT(ray[0], 0);
  // Column 1 lies between 0 and 1, so no ray can move along it.
  EXPECT_EQ(ray[1], 0);

  s = solve(nl_of(down), {});
  ASSERT_TRUE(s.sol.ok);
  EXPECT_TRUE(has_line(s.sol, "No unbounded vector requested."));
  EXPECT_EQ(s.sol.suffix("unbdd", 4), nullptr);

  // ray=1 with presolve off and ray=2 after the primal simplex: no re-solve,
  // so no extra iterations.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    s = solve(nl_of(testlp::unbounded_lp(seed)), {"ray=1", "presolve=0"});
    ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out;
    expect_ray(testlp::unbounded_lp(seed),
               values(s.sol, "unbdd", 4, testlp::unbounded_lp(seed).obj.size()));
    // Any line containing "extra" would be the iteration report that the previous test counts.
    for (const auto& l : s.sol.message) EXPECT_EQ(l.find("extra"), std::string::npos) << l;
  }
  s = solve(nl_of(testlp::unbounded_lp(7)), {"ray=2", "primal"});
  ASSERT_TRUE(s.sol.ok) << s.sol.error << s.run.out;
  ASSERT_NE(s.sol.suffix("unbdd", 4), nullptr);
  for (const auto& l : s.sol.message) EXPECT_EQ(l.find("extra"), std::string::npos) << l;
}

}  // namespace
