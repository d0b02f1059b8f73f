// Quadratic parts of the load call: objective terms kept in place for
// row <= column, quadratic rows at half the Hessian, the rebuilt matrix.
#include "driver/load_quad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver/load.h"
#include "solvers/kel.h"
#include "support/nl_fixture.h"

namespace {

TEST(LoadQuad, ObjectiveTermsUpperTriangle) {
  // x^2 + 3 x y + 2 y^2 - x: terms (x, x) 2, (x, y) 3, (y, y) 4.
  nl_dims d;
  d.n = 2, d.nlo = 1, d.nlvo = 2;
  KEL* k = read_nl(d, "O0 0\n" + ex("o54 3 o5 v0 n2 o2 n3 o2 v0 v1 o2 n2 o5 v1 n2") +
                          "b\n3\n3\nG0 2\n0 -1\n1 0\n");
  k->obj_no = 0;
  quad_load q;
  run_context ctx{};
  load_quad_objective(k, 7, q, ctx);
  EXPECT_EQ(q.obj1, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(q.obj2, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(q.objv, (std::vector<double>{2, 3, 4}));
  EXPECT_EQ(ctx.quad_count, 4);
  EXPECT_EQ(ctx.quad_obj_int_count, 7);
  EXPECT_EQ(k->obj_grad[0]->coef, -1);
  load_quad_release(q);
}

TEST(LoadQuad, QuadraticRowsAndRebuiltMatrix) {
  // c0: x y + 2 y <= 1 (y listed with 0 in the matrix, z with 1);
  // c1: x^2 + z >= 2; c2: x + y + z <= 9 linear.
  nl_dims d;
  d.n = 3, d.m = 3, d.nlc = 2, d.nlvc = 2, d.no = 0;
  KEL* k = read_nl(d, "C0\n" + ex("o0 o2 v0 v1 o2 n2 v1") + "C1\n" + ex("o5 v0 n2") +
                          "C2\nn0\nr\n1 1\n2 2\n1 9\nb\n3\n3\n3\n"
                          "J0 3\n0 0\n1 0\n2 1\nJ1 2\n0 0\n2 1\nJ2 3\n0 1\n1 1\n2 1\n");
  quad_load q;
  run_context ctx{};
  load_quad_constraints(k, q, ctx);
  EXPECT_EQ(q.nrows, 2);
  EXPECT_EQ(q.qrows, (std::vector<int>{0, 1}));
  EXPECT_EQ(q.qcount, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(q.q1, (std::vector<int>{0, 0}));
  EXPECT_EQ(q.q2, (std::vector<int>{1, 0}));
  EXPECT_EQ(q.qv, (std::vector<double>{0.5, 1}));
  EXPECT_EQ(ctx.quad_count, 1);
  // Column x: only row 2 (the quadratic rows' zeros are dropped); column y:
  // row 0 (2, moved from the expression) then row 2; column z: rows 0, 1, 2.
  EXPECT_EQ(std::vector<std::int64_t>(k->jac_col_starts, k->jac_col_starts + 4),
            (std::vector<std::int64_t>{0, 1, 3, 6}));
  EXPECT_EQ(std::vector<int>(k->jac_rows, k->jac_rows + 6), (std::vector<int>{2, 0, 2, 0, 1, 2}));
  EXPECT_EQ(std::vector<double>(k->jac_values, k->jac_values + 6),
            (std::vector<double>{1, 2, 1, 1, 1, 1}));
  load_quad_release(q);
}

}  // namespace
