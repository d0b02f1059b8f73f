#include <gtest/gtest.h>

#include <exception>

#include "reader/support/expr_harness.h"

namespace {

// Malformed expressions (three variables and one defined variable:
// var_total is 4). The body starts on line 11.
struct bad_case {
  const char* name;
  const char* body;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// bad_case. Without it, a failing case would be shown as raw bytes.
void PrintTo(const bad_case& c, std::ostream* os) { *os << c.name; }

class BadExpression : public testing::TestWithParam<bad_case> {};

TEST_P(BadExpression, EndsWithItsMessage) {
  const bad_case& c = GetParam();
  const expr_dims d{.cexp_both = 1};
  child_result f = expr_fail(d, c.body);
  EXPECT_EQ(f.output, c.message);
  EXPECT_EQ(f.status, 1);
  // Where the bad item still has a binary form, it fails there the same way.
  for (const binary_form& b : binary_forms) {
    try {
      f = expr_fail(d, c.body, &b);
    } catch (const std::exception&) {
      continue;
    }
    EXPECT_EQ(f.output, binary_message(c.message)) << b.name;
    EXPECT_EQ(f.status, 1) << b.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, BadExpression,
    testing::Values(
        bad_case{"letter", "C0\nx1\n", "bad line 12 of expr.nl: x1\n"},
        bad_case{"op7", "C0\no7\n", "bad line 12 of expr.nl: o7\n"},
        bad_case{"op36", "C0\no36\nv0\n", "bad line 12 of expr.nl: o36\n"},
        bad_case{"op76", "C0\no76\n", "bad line 12 of expr.nl: o76\n"},
        bad_case{"op83", "C0\no83\n", "bad line 12 of expr.nl: o83\n"},
        bad_case{"op_negative", "C0\no-1\n", "bad line 12 of expr.nl: o-1\n"},
        bad_case{"op_missing", "C0\no\n", "bad line 12 of expr.nl: o\n"},
        bad_case{"nested_bad_op", "C0\no0\nv0\no25\n", "bad line 14 of expr.nl: o25\n"},
        bad_case{"sum_of_two", "C0\no54\n2\nv0\nv1\n", "bad line 13 of expr.nl: 2\n"},
        bad_case{"min_of_none", "C0\no11\n0\n", "bad line 13 of expr.nl: 0\n"},
        bad_case{"forall_of_two", "C0\no70\n2\nv0\nv1\n", "bad line 13 of expr.nl: 2\n"},
        bad_case{"list_count_missing", "C0\no59\nv0\n", "bad line 13 of expr.nl: v0\n"},
        bad_case{"var_total", "C0\nv4\n", "bad line 12 of expr.nl: v4\n"},
        bad_case{"var_negative", "C0\nv-1\n", "bad line 12 of expr.nl: v-1\n"},
        bad_case{"real_missing", "C0\nnx\n", "bad line 12 of expr.nl: nx\n"},
        bad_case{"int_missing", "C0\nl\n", "bad line 12 of expr.nl: l\n"},
        bad_case{"plterm_one_slope", "C0\no64\n1\nn1\nv0\n", "bad line 13 of expr.nl: 1\n"},
        bad_case{"plterm_variable_slope", "C0\no64\n2\nn1\nv0\nn1\nv0\n",
                 "bad line 15 of expr.nl: v0\n"},
        bad_case{"string_zero", "C0\nh0:\n", "bad line 12 of expr.nl: h0:\n"},
        bad_case{"string_no_colon", "C0\nh3abc\n", "bad line 12 of expr.nl: h3abc\n"},
        bad_case{"string_long", "C0\nh3:abcd\n", "bad line 12 of expr.nl: h3:abcd\n"},
        bad_case{"string_cr", "C0\nh3:abc\r\n", "bad line 12 of expr.nl: h3:abc\n"},
        bad_case{"string_eof", "C0\nh3:ab",
                 "Premature end of file in aholread, line 12 of expr.nl\n"},
        bad_case{"expr_eof", "C0\no0\nv0\n", "Premature end of file, line 14 of expr.nl\n"},
        bad_case{"call_unknown", "C0\nf0 1\nv0\n", "bad line 12 of expr.nl: f0 1\n"},
        bad_case{"defvar_term_var", "V3 1 0\n3 1\nn0\n", "bad line 12 of expr.nl: 3 1\n"},
        bad_case{"defvar_term_coef", "V3 1 0\n1\nn0\n", "bad line 12 of expr.nl: 1\n"},
        bad_case{"defvar_term_count", "V3 -1 0\nn0\n", "bad line 11 of expr.nl: V3 -1 0\n"}));

// Negative counts of defined variables in the header are nonsense, but must
// not take the reader outside its arrays.
TEST(BadHeader, NegativeDefinedVariableCountsAreSurvived) {
  const struct {
    expr_dims d;
    const char* body;
  } cases[] = {
      {{.cexp_both = -1}, "C0\nv0\nC1\no0\nv1\nv0\n"},
      {{.cexp_both = 5, .cexp_con = -5}, "C0\nv0\n"},
      {{.cexp1_con = -2, .cexp1_obj = 3}, "V3 1 0\n0 2\nv1\nC0\no0\nv3\nv0\n"},
      {{.cexp_both = 2, .cexp_con = -1, .cexp1_con = 1}, "V3 0 0\nv1\nV4 0 0\nv3\nC0\nv4\n"},
  };
  for (const auto& c : cases) {
    child_result f = expr_fail(c.d, c.body);
    EXPECT_EQ(f.status, 0) << c.body << f.output;
  }
}

}  // namespace
