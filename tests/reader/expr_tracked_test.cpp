/*
 * Checks the code chosen when derivatives are tracked, and how partials affect slots and
 * constants. The operator table runs through a defined variable, because those are tracked even
 * with derivatives off; the last tests turn derivatives on to compare ordinary rows with logical
 * ones. Which operands vary decides the code, so an operator can appear in several cases, and an
 * expression of constants gets the same code as in an untracked row.
 */
#include <gtest/gtest.h>

#include "reader/support/expr_harness.h"
#include "solvers/reader/expr.h"

namespace {

// Defined variables are always tracked. One shared defined variable (slot 3)
// over three variables: temporaries start at 4; a form that stores partials
// takes the slots after its result.
struct tracked_case {
  const char* name;
  const char* body;  // expression of the defined variable
  const char* code;
};

void PrintTo(const tracked_case& c, std::ostream* os) { *os << c.name; }

class Tracked : public testing::TestWithParam<tracked_case> {};

const expr_dims one_defvar{.cexp_both = 1};

TEST_P(Tracked, EmitsTheListedCode) {
  const tracked_case& c = GetParam();
  // In the header, 3 is the defined variable's index and the first 0 says that no linear terms
  // follow, so the body starts at once.
  KEL* k = expr_load(one_defvar, std::string("V3 0 0\n") + c.body);
  EXPECT_EQ(expr_list(k, k->defvar[0].code), c.code);
  expect_same_in_binary(one_defvar, std::string("V3 0 0\n") + c.body);
}

// Division shows the choice: 4 for two constants, 5 when the numerator varies, 6 when the
// denominator does, 7 when both do. In div_ab the result is slot 4 and the two partials take 5 and
// 6, so the sum lands in 7. Powers also look at the constant: exponents 2, 3 and 2.5 give 97, 14
// and 11, and a positive base carries its logarithm, which a negative base cannot have. In
// pow_fixed_exponent the exponent is computed by an instruction, so it gets the general 11
// although its value is 2. After a min or max, "d" marks a varying operand and "-" a constant one.
INSTANTIATE_TEST_SUITE_P(
    Operators, Tracked,
    testing::Values(
        tracked_case{"sum_product", "o0\no2\nv0\nv1\nv2\n", "3 4 0 1 | 1 5 4 2 | 0 5"},
        tracked_case{"div_constants", "o3\nn2\nn3\n", "4 4 -3 -4 | 0 4"},
        tracked_case{"div_a", "o3\nv0\nn2\n", "5 4 0 -3 | 0 4"},
        tracked_case{"div_b", "o3\nn2\nv0\n", "6 4 -3 0 | 0 4"},
        tracked_case{"div_ab", "o0\no3\nv0\nv1\nv2\n", "7 4 0 1 | 1 7 4 2 | 0 7"},
        tracked_case{"fmod_a", "o4\nv0\nn2\n", "8 4 0 -3 | 0 4"},
        tracked_case{"fmod_b", "o0\no4\nn2\nv0\nv1\n", "9 4 -3 0 | 1 6 4 1 | 0 6"},
        tracked_case{"pow_square", "o5\nv0\nn2\n", "97 4 0 -3 | 0 4"},
        tracked_case{"pow_cube", "o5\nv0\nn3\n", "14 4 0 -3 | 0 4"},
        tracked_case{"pow_real", "o5\nv0\nn2.5\n", "11 4 0 -3 | 0 4"},
        tracked_case{"pow_const_base", "o5\nn2\nv0\n", "98 4 -3 0 2 0.6931471805599453 | 0 4"},
        tracked_case{"pow_negative_base", "o5\nn-2\nv0\n", "12 4 -3 0 | 0 4"},
        tracked_case{"pow_both", "o5\nv0\nv1\n", "13 4 0 1 | 0 4"},
        tracked_case{"pow_constants", "o5\nn3\nn2\n", "96 4 -3 -4 | 0 4"},
        tracked_case{"pow_fixed_exponent", "o5\nv0\no0\nn1\nn1\n", "1 4 -2 -2 | 11 5 0 4 | 0 5"},
        tracked_case{"dim", "o6\nv0\nv1\n", "16 4 0 1 d | 0 4"},
        tracked_case{"dim_constant", "o6\nn1\nn2\n", "15 4 -2 -3 | 0 4"},
        tracked_case{"min", "o11\n2\nv0\nn2\n", "al 107 | 18 4 2 0 -3 d - | 0 4"},
        tracked_case{"max", "o12\n1\nv1\n", "20 4 1 1 d | 0 4"},
        tracked_case{"max_constants", "o12\n2\nn1\nn2\n", "19 4 2 -2 -3 | 0 4"},
        tracked_case{"abs", "o15\nv0\n", "24 4 0 | 0 4"},
        tracked_case{"neg_floor", "o16\no13\nv0\n", "21 4 0 | 25 5 4 | 0 5"},
        tracked_case{"neg", "o16\nv0\n", "25 4 0 | 0 4"},
        tracked_case{"tanh_exp", "o37\no44\nv0\n", "51 4 0 | 38 5 4 | 0 5"},
        tracked_case{"sqrt_log", "o39\no43\nv0\n", "50 4 0 | 42 6 4 | 0 6"},
        tracked_case{"acos_const", "o53\nn1\n", "70 4 -2 | 0 4"},
        tracked_case{"atan2_a", "o48\nv0\nn1\n", "59 4 0 -2 | 0 4"},
        tracked_case{"atan2_b", "o48\nn1\nv0\n", "60 4 -2 0 | 0 4"},
        tracked_case{"atan2_ab", "o0\no48\nv0\nv1\nv2\n", "61 4 0 1 | 1 7 4 2 | 0 7"},
        tracked_case{"sum_list", "o54\n3\nv0\nn1\nv1\n", "72 4 3 0 -2 1 | 0 4"},
        tracked_case{"compare_flat", "o0\no22\nv0\nv1\nv2\n", "28 4 0 1 | 1 5 4 2 | 0 5"},
        tracked_case{"if", "o35\nv0\nv1\nn0\n",
                     "al 110 | 36 4 0 1 -1 @2 @4 @2 @4 @5 d d | 101 4 1 | 100 @5 | 101 4 -1 | 0 4"},
        tracked_case{"implies", "o72\nv0\nv1\nn0\n",
                     "al 111 | 90 4 0 1 -1 @2 @4 @2 @4 @5 | 101 4 1 | 100 @5 | 101 4 -1 | 0 4"},
        tracked_case{"plterm", "o64\n2\nn-1\nn0\nn1\nv0\n", "al 117 | 83 4 0 2 2 -1 0 1 | 0 4"}));

// The partial slots of a tracked form are not reused by what follows.
TEST(TrackedSlots, PartialsTakeTheSlotsAfterTheResult) {
  KEL* k = expr_load(one_defvar, "V3 0 0\no0\no3\nv0\nv1\no41\nv2\n");
  // The quotient is slot 4 with partials in 5 and 6, the second result is 7 with its partial in 8,
  // and the sum is 9. A later result placed in 5 would overwrite a partial that is still needed.
  EXPECT_EQ(expr_list(k, k->defvar[0].code), "7 4 0 1 | 46 7 2 | 1 9 4 7 | 0 9");
  EXPECT_EQ(k->slot_bytes, 10 * 8);
}

// Subtraction and negation of a varying operand carry the partial -1, which
// enters the pool; the constant operands stay where the file put them.
TEST(TrackedSlots, MinusOneEntersThePoolOnlyWhenNeeded) {
  KEL* k = expr_load(one_defvar, "V3 0 0\no1\nv0\nn5\n");
  // In x0 - 5 the partial of x0 is +1, which the pool already holds, so it has just 0, 1 and 5. In
  // 5 - x0 the partial is -1, which makes a fourth entry.
  EXPECT_EQ(k->const_bytes, 3 * 8);
  k = expr_load(one_defvar, "V3 0 0\no1\nn5\nv0\n");
  EXPECT_EQ(k->const_bytes, 4 * 8);
  // The pool is stored in reverse, so its lowest address holds the newest entry.
  EXPECT_EQ(k->constants[0], -1.0);
}

// Rows are untracked when the driver turns derivatives off, tracked otherwise.
TEST(TrackedRows, FollowWantDerivs) {
  const char* body = "C0\no3\nv0\nv1\n";
  KEL* k = expr_load({}, body);
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), "4 3 0 1 | 0 3");
  EXPECT_EQ(k->con_expr[0].d, nullptr);
  k = expr_load({.derivs = true}, body);
  // The same body now gets the two-partial division, with one propagation entry for x0 and one for
  // x1.
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), "7 3 0 1 | 0 3");
  ASSERT_NE(k->con_expr[0].d, nullptr);
  EXPECT_EQ(k->con_expr[0].d->count, 2);
  ASSERT_NE(k->con_expr[0].defvars_used, nullptr);
  // The list begins with its length, so a row that uses no shared defined variables still has a
  // list, holding a single 0.
  EXPECT_EQ(k->con_expr[0].defvars_used[0], 0);
}

// Logical constraints never are.
TEST(TrackedRows, LogicalConstraintsAreNot) {
  // Derivatives are on here, yet the division keeps code 4, the untracked form.
  KEL* k = expr_load({.lcon = 1, .derivs = true}, "L0\no3\nv0\nv1\n");
  EXPECT_EQ(expr_list(k, k->lcon_expr[0].code), "4 3 0 1 | 0 3");
}

}  // namespace
