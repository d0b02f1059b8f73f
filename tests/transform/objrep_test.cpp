// Objective replacement after reading: which objectives qualify, the reduced
// problem, quadratic extraction through the constraint, and the fix-up of the
// written solution.
#include "solvers/transform/objrep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "solvers/output/write_sol.h"
#include "solvers/transform/mqpcheckv.h"
#include "support/nl_fixture.h"

namespace {

constexpr int ineq = 0x401000 | 0x10000, eq = 0x401000 | 0x20000, both = ineq | eq;

using cell_list = std::vector<std::pair<int, double>>;

std::vector<int> ints(const int* p, int n) {
  return p ? std::vector<int>(p, p + n) : std::vector<int>{};
}

TEST(Objrep, EqualityFormRemovesVariableAndConstraint) {
  // minimize v; c0: v - x - y = 0; c1: x + y <= 4; v (variable 0) free.
  nl_dims d;
  d.n = 3, d.m = 2, d.flags = eq;
  KEL* k = read_nl(d,
                   "O0 0\nn0\nr\n4 0\n1 4\nb\n3\n2 0\n2 0\n"
                   "J0 3\n0 1\n1 -1\n2 -1\nJ1 2\n1 1\n2 1\nG0 1\n0 1\n");
  ASSERT_NE(objrep_of(k, 0), nullptr);
  EXPECT_EQ(k->var_count, 2);
  EXPECT_EQ(k->con_count, 1);
  EXPECT_EQ(ints(k->var_map, 3), (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(ints(k->con_map, 2), (std::vector<int>{1, -1}));
  EXPECT_EQ(ints(k->var_map_inverse, 3), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{1, 1}, {2, 1}}));
  EXPECT_EQ(k->obj_constant[0], 0);
  // The matrix keeps c1's entries, in the new numbering.
  EXPECT_EQ(std::vector<std::int64_t>(k->jac_col_starts, k->jac_col_starts + 3),
            (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(ints(k->jac_rows, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(k->jac_values[0], 1);
  EXPECT_EQ(k->jac_values[1], 1);
  EXPECT_EQ(k->jac_nonzeros, 2);
  EXPECT_EQ(con_lo(k, 0), -HUGE_VAL);
  EXPECT_EQ(con_up(k, 0), 4);
  EXPECT_EQ(var_lo(k, 0), 0);
  EXPECT_EQ(var_lo(k, 1), 0);
  // The remaining constraint evaluates through the map.
  const double x[2] = {1.5, 2};
  int ne = 0;
  EXPECT_EQ(k->e.conival(k, 0, x, &ne), 3.5);

  double primal[3] = {0, 1.5, 2}, dual[2] = {0, 0};
  objrep_fixup(k, x, primal, dual);
  EXPECT_EQ(primal[0], 3.5);
  EXPECT_EQ(dual[0], 1);

  const objrep_rec* r = objrep_of(k, 0);
  EXPECT_EQ(r->con, 0);
  EXPECT_EQ(r->var, 0);
  EXPECT_EQ(r->factor, -1);
  EXPECT_EQ(r->k, 0);
}

// x (variable 0) and v (variable 1, last); c0: v - x with bounds `r`,
// objective sense `sense`, objective coefficient of v `h`.
struct small_case {
  const char* what;
  int flags;
  const char* r;
  const char* sense;
  const char* h;
  const char* extra_rows;  // more constraints' bounds and entries
  int nlvc;
  bool replaced;
  double constant;
};

const small_case small_cases[] = {
    {"equality, equality form", eq, "4 3\n", "0", "1", "", 0, true, 3},
    {"equality, inequality form only", ineq, "4 3\n", "0", "1", "", 0, false, 0},
    {"v >= x + 2 minimized", ineq, "2 2\n", "0", "1", "", 0, true, 2},
    {"v >= x + 2 with the equality form only", eq, "2 2\n", "0", "1", "", 0, false, 0},
    {"v <= x minimized: the bound needed is infinite", both, "1 0\n", "0", "1", "", 0, false, 0},
    {"v <= x maximized", both, "1 0\n", "1", "1", "", 0, true, 0},
    {"2 v, v >= x + 2: L = 2", both, "2 2\n", "0", "2", "", 0, true, 4},
    {"objective coefficient 0", both, "4 3\n", "0", "0", "", 0, false, 0},
    {"v in a second constraint", both, "4 3\n", "0", "1", "1 5\nJ1 2\n0 1\n1 1\n", 0, false, 0},
    {"v nonlinear in a constraint", both, "4 3\n", "0", "1", "", 2, false, 0},
};

TEST(Objrep, WhichObjectivesQualify) {
  for (const small_case& c : small_cases) {
    SCOPED_TRACE(c.what);
    nl_dims d;
    d.n = 2, d.m = *c.extra_rows ? 2 : 1, d.flags = c.flags, d.nlvc = c.nlvc;
    KEL* k = read_nl(d, std::string("O0 ") + c.sense + "\nn0\nr\n" + c.r +
                            (*c.extra_rows ? std::string(c.extra_rows, 4) : "") +
                            "b\n2 0\n3\nJ0 2\n0 -1\n1 1\n" +
                            (*c.extra_rows ? std::string(c.extra_rows + 4) : "") + "G0 1\n1 " +
                            c.h + "\n");
    EXPECT_EQ(objrep_of(k, 0) != nullptr, c.replaced);
    EXPECT_EQ(k->var_count, c.replaced ? 1 : 2);
    EXPECT_EQ(k->con_count, d.m - c.replaced);
    if (c.replaced) {
      EXPECT_EQ(k->var_map, nullptr) << "v was the last variable";
      EXPECT_EQ(k->obj_constant[0], c.constant);
      const double factor = objrep_of(k, 0)->factor;
      EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{0, -factor}}));
    } else {
      EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{1, std::atof(c.h)}}));
    }
  }
}

TEST(Objrep, BoundedVariableStays) {
  nl_dims d;
  d.n = 2, d.m = 1, d.flags = both;
  KEL* k = read_nl(d, "O0 0\nn0\nr\n4 3\nb\n2 0\n2 -5\nJ0 2\n0 -1\n1 1\nG0 1\n1 1\n");
  EXPECT_EQ(k->objrep, nullptr);
  EXPECT_EQ(k->var_count, 2);
}

TEST(Objrep, ObjectiveConstantIsKeptOnce) {
  // minimize v + 3; c: v - x = 1: the objective is x + 1 + 3.
  nl_dims d;
  d.n = 2, d.m = 1, d.flags = eq;
  KEL* k = read_nl(d, "O0 0\nn3\nr\n4 1\nb\n2 0\n3\nJ0 2\n0 -1\n1 1\nG0 1\n1 1\n");
  ASSERT_NE(objrep_of(k, 0), nullptr);
  EXPECT_EQ(k->obj_constant[0], 4);
  EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{0, 1}}));
  const double x[1] = {2};
  int ne = 0;
  EXPECT_EQ(k->e.objval(k, 0, x, &ne), 6);
}

TEST(Objrep, TwoObjectivesOneConstraint) {
  // minimize v and minimize 2 v with c0: v - x - y = 0 (and c1: x + y <= 4,
  // which takes c0's place once c0 is gone).
  nl_dims d;
  d.n = 3, d.m = 2, d.no = 2, d.flags = eq;
  KEL* k = read_nl(d,
                   "O0 0\nn0\nO1 0\nn0\nr\n4 0\n1 4\nb\n2 0\n2 0\n3\n"
                   "J0 3\n0 -1\n1 -1\n2 1\nJ1 2\n0 1\n1 1\nG0 1\n2 1\nG1 1\n2 2\n");
  ASSERT_NE(objrep_of(k, 0), nullptr);
  ASSERT_NE(objrep_of(k, 1), nullptr);
  EXPECT_EQ(k->var_count, 2);
  EXPECT_EQ(k->con_count, 1);
  EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{0, 1}, {1, 1}}));
  EXPECT_EQ(cells(k->obj_grad[1]), (cell_list{{0, 2}, {1, 2}}));
}

TEST(Objrep, FixupOfTwoObjectivesAfterExtractingOne) {
  // minimize v and minimize 2 v; c: v - (x^2 + 3 y) = 0. Extracting the first
  // moves 3 y into c's linear part; the second objective's fix-up must still
  // count it once: v = 7 at x = 1, y = 2.
  nl_dims d;
  d.n = 3, d.m = 1, d.no = 2, d.nlc = 1, d.nlvc = 2, d.flags = eq;
  KEL* k = read_nl(d, "C0\n" + ex("o16 o0 o5 v0 n2 o2 n3 v1") +
                          "O0 0\nn0\nO1 0\nn0\nr\n4 0\nb\n3\n3\n3\n"
                          "J0 3\n0 0\n1 0\n2 1\nG0 1\n2 1\nG1 1\n2 2\n");
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 1);
  std::free(f);
  mqpcheckv_release(&ws);
  const double x[2] = {1, 2};
  double primal[3] = {1, 2, 0};
  objrep_fixup(k, x, primal, nullptr);
  EXPECT_EQ(primal[2], 7);
  int ne = 0;
  EXPECT_EQ(k->e.objval(k, 1, x, &ne), 14);
}

TEST(Objrep, QuadraticObjectiveThroughItsConstraint) {
  // maximize v; c: v + x^2 <= 10 (objrep 3): L = 1, R = 10, the objective
  // becomes 10 - x^2.
  nl_dims d;
  d.n = 2, d.m = 1, d.nlc = 1, d.nlvc = 1, d.flags = both;
  KEL* k = read_nl(
      d, "C0\n" + ex("o5 v0 n2") + "O0 1\nn0\nr\n1 10\nb\n3\n3\nJ0 2\n0 0\n1 1\n" + "G0 1\n1 1\n");
  const objrep_rec* r = objrep_of(k, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->k, 10);
  EXPECT_EQ(k->nl_obj_count, 1);
  EXPECT_EQ(k->nl_con_count, 0);
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->vals[0], -2);
  EXPECT_EQ(f->rows[0], 0);
  std::free(f);
  EXPECT_EQ(k->obj_constant[0], 10);
  mqpcheckv_release(&ws);
  // The value still comes from the constraint as read.
  const double x[1] = {3};
  int ne = 0;
  EXPECT_EQ(k->e.objval(k, 0, x, &ne), 1);
}

TEST(Objrep, FixupWritesVariableAndDual) {
  // minimize v; c: v - x^2 - y^2 = 0; solved at x = 1, y = 2: v = 5, and the
  // dual written for c is 1. Then the same with c: v - (x^2 + 3 y) = 0, where
  // the extraction moves 3 y into c's linear part: counted once, v = 7.
  nl_dims d;
  d.n = 3, d.m = 1, d.nlc = 1, d.nlvc = 2, d.flags = eq;
  std::string stub;
  KEL* k = read_nl(d,
                   "C0\n" + ex("o16 o0 o5 v0 n2 o5 v1 n2") +
                       "O0 0\nn0\nr\n4 0\nb\n3\n3\n3\nJ0 3\n0 0\n1 0\n2 1\nG0 1\n2 1\n",
                   &stub);
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 2);  // as the driver extracts it
  std::free(f);
  mqpcheckv_release(&ws);

  k->vorn_flag = 1;
  const double x[2] = {1, 2};
  ASSERT_EQ(write_sol(k, "m", x, nullptr, nullptr, nullptr), 0);
  // Options, then counts: 1 constraint, 0 duals, 3 variables, 3 primals.
  EXPECT_EQ(read_text(stub + ".sol"), "m\n\nOptions\n3\n1\n1\n0\n1\n0\n3\n3\n1\n2\n5\n");

  const double dual[1] = {0};
  ASSERT_EQ(write_sol(k, "m", x, dual, nullptr, nullptr), 0);
  EXPECT_EQ(read_text(stub + ".sol"), "m\n\nOptions\n3\n1\n1\n0\n1\n1\n3\n3\n1\n1\n2\n5\n");

  k = read_nl(d,
              "C0\n" + ex("o16 o0 o5 v0 n2 o2 n3 v1") +
                  "O0 0\nn0\nr\n4 0\nb\n3\n3\n3\nJ0 3\n0 0\n1 0\n2 1\nG0 1\n2 1\n",
              &stub);
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 1);
  std::free(f);
  mqpcheckv_release(&ws);
  EXPECT_EQ(cells(k->obj_grad[0]), (cell_list{{0, 0}, {1, 3}}));
  k->vorn_flag = 1;
  ASSERT_EQ(write_sol(k, "m", x, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(read_text(stub + ".sol"), "m\n\nOptions\n3\n1\n1\n0\n1\n0\n3\n3\n1\n2\n7\n");
}

}  // namespace
