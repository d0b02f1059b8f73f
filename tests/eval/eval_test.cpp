// Values of constraint bodies and objectives at a point, through the entry
// table that fg_read installs.
#include "solvers/eval/eval.h"

#include <gtest/gtest.h>

#include <string>

#include "support/nl_fixture.h"

namespace {

// Constraint 0 over x, y, z with the given body and linear part "J0 ...".
KEL* body(const std::string& items, const std::string& linear, nl_dims d = {},
          const std::string& defvars = "") {
  d.n = 3, d.m = 1, d.nlc = 1, d.nlvc = 3, d.no = 0;
  return read_nl(d, defvars + "C0\n" + ex(items) + "r\n3\nb\n3\n3\n3\n" + linear);
}

struct body_case {
  const char* what;
  const char* items;
  const char* linear;
  double x[3];
  double value;
};

const body_case body_cases[] = {
    {"x y + 3 z", "o2 v0 v1", "J0 3\n0 0\n1 0\n2 3\n", {2, 5, 1}, 13},
    {"constant body plus linear part", "n4", "J0 1\n0 2\n", {3, 0, 0}, 10},
    {"x / 4", "o3 v0 n4", "J0 1\n0 0\n", {2, 0, 0}, 0.5},
    {"x - y, -z", "o0 o1 v0 v1 o16 v2", "J0 3\n0 0\n1 0\n2 0\n", {7, 2, 1}, 4},
    {"sum list, square", "o54 3 v0 o5 v1 n2 n1", "J0 2\n0 0\n1 0\n", {1, 3, 0}, 11},
};

TEST(Eval, ConstraintBodies) {
  for (const body_case& c : body_cases) {
    SCOPED_TRACE(c.what);
    KEL* k = body(c.items, c.linear);
    int ne = 0;
    EXPECT_EQ(k->e.conival(k, 0, c.x, &ne), c.value);
    EXPECT_EQ(ne, 0);
  }
}

TEST(Eval, TrackedFormsInDefinedVariables) {
  // Defined variables are read with derivatives: x / 4 and y^2 take their
  // tracked forms, which also write a partial next to the value.
  nl_dims d;
  d.cexp_con = 2;
  KEL* k = body("o0 v3 o2 n2 v4", "J0 1\n2 1\n", d,
                "V3 1 0\n2 1\n" + ex("o3 v0 n4") + "V4 0 0\n" + ex("o5 v1 n2"));
  const double x[3] = {2, 3, 5};
  int ne = 0;
  EXPECT_EQ(k->e.conival(k, 0, x, &ne), 0.5 + 5 + 2 * 9 + 5);
}

TEST(Eval, SharedDefinedVariablesOncePerPoint) {
  nl_dims d;
  d.cexp_both = 1;
  d.n = 3, d.m = 1, d.nlc = 1, d.nlvc = 3, d.nlo = 1, d.nlvo = 3;
  KEL* k = read_nl(d, "V3 0 0\n" + ex("o2 v0 v1") + "C0\n" + ex("o0 v3 v2") + "O0 0\n" +
                          ex("o2 n2 v3") + "r\n3\nb\n3\n3\n3\nJ0 1\n2 0\nG0 1\n0 1\n");
  eval_work* w = k->e.eval_workspace(k);
  double x[3] = {2, 5, 1};
  int ne = 0;
  EXPECT_EQ(k->e.conival(k, 0, x, &ne), 11);
  const int tag = w->tag;
  EXPECT_EQ(k->e.objval(k, 0, x, &ne), 22);
  EXPECT_EQ(w->tag, tag) << "same point: nothing recomputed";
  x[1] = 6;
  EXPECT_EQ(k->e.objval(k, 0, x, &ne), 26);
  EXPECT_EQ(w->tag, tag + 1);
  EXPECT_EQ(w->v[3], 12) << "the shared defined variable at the new point";
}

TEST(Eval, DivisionByZeroIsAnError) {
  KEL* k = body("o3 v0 o1 v1 v1", "J0 1\n0 0\n");
  const double x[3] = {1, 2, 3};
  int ne = 0;
  EXPECT_EQ(k->e.conival(k, 0, x, &ne), 0);
  EXPECT_EQ(ne, 1);
  // Without an indicator the run ends (the message goes to the console).
  EXPECT_EXIT(k->e.conival(k, 0, x, nullptr), testing::ExitedWithCode(1), "");
}

TEST(Eval, CodeContinuedInAnotherBlock) {
  // 6000 products x y fill more than one code block of 16384 words.
  std::string items = "o54 6000";
  for (int i = 0; i < 6000; ++i) items += " o2 v0 v1";
  KEL* k = body(items, "J0 2\n0 0\n1 0\n");
  const double x[3] = {0.5, 4, 0};
  int ne = 0;
  EXPECT_EQ(k->e.conival(k, 0, x, &ne), 12000);
}

}  // namespace
