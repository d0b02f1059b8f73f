#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/support/expr_harness.h"
#include "solvers/reader/expr.h"

namespace {

// Four variables; shared defined variables 4 (constraints and objectives),
// 5 (constraints), 6 (objectives); single-use 7 and 8 (constraint 0) and 9
// (the objective). Temporaries start at 10.
const expr_dims groups{.n = 4,
                       .m = 2,
                       .no = 1,
                       .cexp_both = 1,
                       .cexp_con = 1,
                       .cexp_obj = 1,
                       .cexp1_con = 2,
                       .cexp1_obj = 1};

const char* const groups_body =
    "V4 1 0\n0 2.5\no5\nv1\nn2\n"           // 2.5 x0 + x1^2
    "V5 0 0\no11\n2\nv4\nv2\n"              // min(v4, x2)
    "V6 0 0\no2\no2\no2\nv3\nv3\nv3\nv3\n"  // x3^4 by products
    "V7 1 0\n0 3\nv5\n"                     // 3 x0 + v5
    "V8 1 0\n1 4\no0\nv7\nv1\n"             // 4 x1 + v7 + x1
    "C0\no0\nv8\nv4\n"
    "C1\nv0\n"
    "V9 1 0\n2 0.5\no2\nv6\nv6\n"
    "O0 0\nv9\n";

std::vector<int> deps(const defvar_rec& d) {
  return {dep_slots(d.deps), dep_slots(d.deps) + d.deps->count};
}

std::vector<std::pair<long, double>> terms(const lin_part* p) {
  std::vector<std::pair<long, double>> t;
  for (int i = 0; i < p->count; ++i) t.emplace_back(lin_terms(p)[i].var, lin_terms(p)[i].coef);
  return t;
}

TEST(DefinedVariables, SharedRecordsCodeLinearPartsAndDependencies) {
  KEL* k = expr_load(groups, groups_body);
  const defvar_rec* d = k->defvar;
  EXPECT_EQ(expr_list(k, d[0].code), "97 10 1 -3 | 0 10");
  EXPECT_EQ(expr_list(k, d[1].code), "al 107 | 18 12 2 4 2 d d | 0 12");
  EXPECT_EQ(expr_list(k, d[2].code), "3 13 3 3 | 3 14 13 3 | 3 15 14 3 | 0 15");
  for (int j = 0; j < 3; ++j) EXPECT_EQ(k->defvar_code[j], d[j].code);
  EXPECT_EQ(k->defvar_code_count, 3);

  ASSERT_NE(d[0].lin, nullptr);
  EXPECT_EQ(d[0].lin->owner, 4);
  EXPECT_EQ(terms(d[0].lin), (std::vector<std::pair<long, double>>{{0, 2.5}}));
  EXPECT_EQ(d[1].lin, nullptr);

  // Through v4, min(v4, x2) depends on x0 and x1 too.
  EXPECT_EQ(deps(d[0]), (std::vector<int>{0, 1}));
  EXPECT_EQ(deps(d[1]), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(d[1].deps->nvars, 3);
  EXPECT_EQ(deps(d[2]), (std::vector<int>{3}));
  // Kinds: two entries for two variables; a tracked minimum; six entries
  // for one variable, which pays in forward form.
  EXPECT_EQ(d[0].deps->kind, 0);
  EXPECT_EQ(d[1].deps->kind, 1);
  EXPECT_EQ(d[2].deps->kind, 2);
  EXPECT_EQ(d[2].dfwd, d[2].d);
  EXPECT_EQ(d[0].dfwd, nullptr);
  EXPECT_EQ(d[2].d->count, 6);

  EXPECT_EQ(k->defvar_lists[0][0], nullptr);
  EXPECT_EQ(k->defvar_lists[1][0], nullptr);
  EXPECT_EQ(k->defvar_lists[2][0], &d[2]);
  EXPECT_EQ(k->defvar_lists[2][1], nullptr);
  EXPECT_EQ(k->expr_flags & (64 | 128 | 256), 256);
}

TEST(DefinedVariables, SingleUseOnesBelongToTheirRow) {
  KEL* k = expr_load(groups, groups_body);
  const defvar1_rec* d1 = k->defvar1;
  EXPECT_EQ(expr_list(k, d1[0].code), "0 5");
  EXPECT_EQ(expr_list(k, d1[1].code), "1 16 7 1 | 0 16");
  EXPECT_EQ(expr_list(k, d1[2].code), "3 18 6 6 | 0 18");
  EXPECT_EQ(terms(d1[1].lin), (std::vector<std::pair<long, double>>{{1, 4}}));

  const expr_rec& c0 = k->con_expr[0];
  EXPECT_EQ(expr_list(k, c0.code), "1 17 8 4 | 0 17");
  EXPECT_EQ(c0.cexp1_first, 0);
  EXPECT_EQ(c0.cexp1_count, 2);
  // Newest first.
  ASSERT_NE(c0.cexp1_lin, nullptr);
  EXPECT_EQ(c0.cexp1_lin[0], d1[1].lin);
  EXPECT_EQ(c0.cexp1_lin[1], d1[0].lin);
  EXPECT_EQ(c0.cexp1_lin[2], nullptr);
  EXPECT_EQ(k->con_expr[1].cexp1_count, 0);
  EXPECT_EQ(k->con_expr[1].cexp1_lin, nullptr);
  EXPECT_EQ(k->obj_expr[0].cexp1_first, 2);
  EXPECT_EQ(k->obj_expr[0].cexp1_count, 1);

  EXPECT_EQ(std::vector<int>(k->cexp1_first_con, k->cexp1_first_con + 3),
            (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(std::vector<int>(k->cexp1_first_obj, k->cexp1_first_obj + 2), (std::vector<int>{2, 3}));
}

// Linear coefficients of shared defined variables enter the pool (with their
// propagation entries); those of single-use ones do not.
TEST(DefinedVariables, SharedCoefficientsEnterThePool) {
  KEL* k = expr_load(groups, groups_body);
  ASSERT_EQ(k->const_bytes, 4 * 8);
  EXPECT_EQ(expr_constant(k, -3), 2.0);
  EXPECT_EQ(expr_constant(k, -4), 2.5);
}

// With derivatives on, a row lists the shared defined variables it needs,
// also those only its single-use ones or their dependencies use.
TEST(DefinedVariables, TrackedRowsListTheDefinedVariablesUsed) {
  expr_dims d = groups;
  d.derivs = true;
  KEL* k = expr_load(d, groups_body);
  const int* u = k->con_expr[0].defvars_used;
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(std::vector<int>(u + 1, u + 1 + u[0]), (std::vector<int>{4, 5}));
  u = k->obj_expr[0].defvars_used;
  EXPECT_EQ(std::vector<int>(u + 1, u + 1 + u[0]), (std::vector<int>{6}));
  EXPECT_EQ(k->con_expr[1].defvars_used[0], 0);
  // The row's entries start with those of its single-use variables: v5 into
  // v7, v7 and x1 into v8, then v8 and v4.
  EXPECT_EQ(k->con_expr[0].d->count, 5);
}

TEST(DefinedVariables, ReadTheSameInEveryEncoding) {
  expect_same_in_binary(groups, groups_body);
  expr_dims d = groups;
  d.derivs = true;
  expect_same_in_binary(d, groups_body);
}

TEST(DefinedVariables, ConstantOnesDoNotVary) {
  // v3 is the constant 2: v3 / x0 tracks only x0.
  KEL* k = expr_load({.cexp_both = 2}, "V3 0 0\nn2\nV4 0 0\no3\nv3\nv0\n");
  EXPECT_EQ(expr_list(k, k->defvar[1].code), "6 5 3 0 | 0 5");
  EXPECT_EQ(k->defvar[1].d->count, 1);
  EXPECT_EQ(deps(k->defvar[1]), (std::vector<int>{0}));
}

}  // namespace
