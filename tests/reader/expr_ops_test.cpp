/*
 * Loads short expression bodies and compares their listed code with the expected text, then checks
 * the constant pool, the slot count and the objective constant directly. In a listing, an
 * operator's code number is followed by its result slot and its operands: slots from 0 up are
 * variables and temporaries, negative ones are constants. The operator table runs with derivatives
 * off and is read in the binary forms as well. The later tests build their own bodies, since they
 * need several segments or values that a listing does not show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reader/support/expr_harness.h"
#include "solvers/reader/expr.h"

namespace {

// Three variables, two constraints, one objective: temporaries start at 3.
struct op_case {
  const char* name;
  const char* body;  // expression of constraint 0
  const char* code;  // its listing
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping the struct's bytes.
void PrintTo(const op_case& c, std::ostream* os) { *os << c.name; }

class Untracked : public testing::TestWithParam<op_case> {};

TEST_P(Untracked, EmitsTheListedCode) {
  const op_case& c = GetParam();
  // The table holds only the expression nodes; the segment header added here makes them the body
  // of constraint 0.
  KEL* k = expr_load({}, std::string("C0\n") + c.body);
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), c.code);
  expect_same_in_binary({}, std::string("C0\n") + c.body);
}

// Nodes come in prefix order and code comes out operands first. In sum_diff, x0 - x1 goes to slot
// 3, adding the constant 7 gives slot 4, and "0 4" returns slot 4. List operators put their
// operand count after the result: max3 lists "19 3 3 0 1 -3", result 3 and then three operands.
// The literals 0 and 1 use the fixed slots -1 and -2, so the first other constant is -3.
INSTANTIATE_TEST_SUITE_P(
    Operators, Untracked,
    testing::Values(op_case{"product", "o2\nn3\nv0\n", "3 3 -3 0 | 0 3"},
                    op_case{"zero", "n0\n", "0 -1"}, op_case{"one", "n1\n", "0 -2"},
                    op_case{"variable", "v2\n", "0 2"},
                    op_case{"sum_diff", "o0\no1\nv0\nv1\nl7\n", "2 3 0 1 | 1 4 3 -3 | 0 4"},
                    op_case{"div", "o3\nv0\nv1\n", "4 3 0 1 | 0 3"},
                    op_case{"fmod", "o4\nv0\nv1\n", "8 3 0 1 | 0 3"},
                    op_case{"pow2", "o5\nv0\nn2\n", "96 3 0 -3 | 0 3"},
                    op_case{"pow3", "o5\nv0\ns3\n", "10 3 0 -3 | 0 3"},
                    op_case{"pow_var", "o5\nn2\nv0\n", "10 3 -3 0 | 0 3"},
                    op_case{"dim", "o6\nv0\nv1\n", "15 3 0 1 | 0 3"},
                    op_case{"min1", "o11\n1\nv0\n", "17 3 1 0 | 0 3"},
                    op_case{"max3", "o12\n3\nv0\nv1\nn5\n", "19 3 3 0 1 -3 | 0 3"},
                    op_case{"floor_ceil", "o13\no14\nv0\n", "22 3 0 | 21 4 3 | 0 4"},
                    op_case{"abs_neg", "o15\no16\nv0\n", "25 3 0 | 23 4 3 | 0 4"},
                    op_case{"compare", "o22\nv0\nv1\n", "28 3 0 1 | 0 3"},
                    op_case{"compare_rest", "o23\no24\nv0\nv1\no28\no29\no30\nv0\nv1\nv2\nv2\n",
                            "30 3 0 1 | 33 4 0 1 | 32 5 4 2 | 31 6 5 2 | 29 7 3 6 | 0 7"},
                    op_case{"not", "o34\nv0\n", "34 3 0 | 0 3"},
                    op_case{"unary_math", "o37\no38\no39\no40\no41\no42\nv0\n",
                            "47 3 0 | 45 4 3 | 43 5 4 | 41 6 5 | 39 7 6 | 37 8 7 | 0 8"},
                    op_case{"unary_math2", "o43\no44\no45\no46\no47\nv0\n",
                            "56 3 0 | 54 4 3 | 52 5 4 | 51 6 5 | 49 7 6 | 0 7"},
                    op_case{"atan2", "o48\nv0\nv1\n", "58 3 0 1 | 0 3"},
                    op_case{"inverse_trig", "o49\no50\no51\no52\no53\nv0\n",
                            "70 3 0 | 68 4 3 | 66 5 4 | 64 6 5 | 62 7 6 | 0 7"},
                    op_case{"sum", "o54\n3\nv0\nv1\nv2\n", "72 3 3 0 1 2 | 0 3"},
                    op_case{"int_round", "o55\no56\no57\no58\nv0\nv1\nv2\nv0\nv1\n",
                            "76 3 0 1 | 75 4 3 2 | 74 5 4 0 | 73 6 5 1 | 0 6"},
                    op_case{"counts", "o59\n2\nv0\no60\n1\nv1\n", "78 3 1 1 | 77 4 2 0 3 | 0 4"},
                    op_case{
                        "count_cmp", "o62\no63\nv0\nv1\no66\no67\no68\no69\nv0\nv1\nv2\nv0\nv1\n",
                        "81 3 0 1 | 87 4 0 1 | 86 5 4 2 | 85 6 5 0 | 84 7 6 1 | 80 8 3 7 | 0 8"},
                    op_case{"logic_lists", "o70\n3\nv0\nv1\no71\n3\nv0\nv1\nv2\n",
                            "89 3 3 0 1 2 | 88 4 3 0 1 3 | 0 4"},
                    op_case{"iff", "o73\nv0\nv1\n", "91 3 0 1 | 0 3"},
                    op_case{"diff_same", "o74\n2\nv0\no75\n1\nv2\n", "93 3 1 2 | 92 4 2 0 3 | 0 4"},
                    op_case{"numberofs", "o61\n2\nh3:abc\nh2:ab\n",
                            "99 3 4 \"abc\" | 99 4 4 \"ab\" | 79 5 2 3 4 | 0 5"}));

TEST(Constants, AreSharedAndNumberedFromMinusThree) {
  KEL* k = expr_load({}, "C0\no0\nn2.5\no0\nl2\no0\nn2.5\ns2\nC1\no2\nn-0\nn0\n");
  // 2.5 takes slot -3 and 2 takes -4. The later s2 finds the slot that l2 made, so sharing goes by
  // value and not by how the number was written.
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), "1 3 -3 -4 | 1 4 -4 3 | 1 5 -3 4 | 0 5");
  EXPECT_EQ(expr_list(k, k->con_expr[1].code), "3 6 -5 -1 | 0 6");
  // -0 has its own slot; the pool is reversed so that (constants + 5)[s] is slot s.
  ASSERT_EQ(k->const_bytes, 5 * 8);
  const double* c = k->constants + 5;
  EXPECT_EQ(c[-1], 0.0);
  EXPECT_EQ(c[-2], 1.0);
  EXPECT_EQ(c[-3], 2.5);
  EXPECT_EQ(c[-4], 2.0);
  // -0.0 compares equal to 0.0, so an equality check could not tell this slot from slot -1; the
  // sign bit can.
  EXPECT_TRUE(std::signbit(c[-5]));
  EXPECT_EQ(expr_constant(k, -3), 2.5);
}

// Past 1023 constants the hash grows; values entered before are still found.
TEST(Constants, StaySharedWhenThePoolGrows) {
  // The values 2 to 3001 take slots -3 to -3002 in order, so slot s holds -1 - s. The fixed slots
  // fit the same formula: -1 holds 0 and -2 holds 1.
  std::string body = "C0\no54\n3000\n";
  for (int i = 2; i < 3002; ++i) body += "n" + std::to_string(i) + "\n";
  // The first three values are repeats from before, between and after growth, written in three
  // number forms; 0.5 is new and takes the next slot, -3003.
  body += "C1\no54\n4\nn2\nl1500\ns3001\nn0.5\n";
  KEL* k = expr_load({}, body);
  EXPECT_EQ(expr_list(k, k->con_expr[1].code), "72 4 4 -3 -1501 -3002 -3003 | 0 4");
  ASSERT_EQ(k->const_bytes, 3003 * 8);
  for (int s = -1; s >= -3002; --s) ASSERT_EQ(expr_constant(k, s), -1 - s) << s;
}

// Numbering does not restart at a new segment: the three results are slots 3, 4 and 5. With the
// three variables that makes six doubles.
TEST(Slots, TemporariesCountThroughTheFile) {
  KEL* k = expr_load({}, "C0\no0\nv0\nv1\nC1\no0\nv0\nv1\nO0 0\no16\nv2\n");
  EXPECT_EQ(expr_list(k, k->con_expr[1].code), "1 4 0 1 | 0 4");
  EXPECT_EQ(expr_list(k, k->obj_expr[0].code), "25 5 2 | 0 5");
  EXPECT_EQ(k->slot_bytes, 6 * 8);
}

// The 4.5 is stored as the objective's constant and also stays in the pool, where the expression's
// code still returns it from slot -3.
TEST(Objective, SingleConstantSetsTheObjectiveConstant) {
  KEL* k = expr_load({}, "O0 1\nn4.5\n");
  EXPECT_EQ(k->obj_sense[0], 1);
  EXPECT_EQ(k->obj_constant[0], 4.5);
  EXPECT_EQ(expr_const_slot(k->obj_expr[0].code), -3);
}

// A row that the file leaves out still has code that can be run: it returns slot -1, the pool's
// fixed zero.
TEST(Rows, WithoutASegmentGetTheConstantZero) {
  KEL* k = expr_load({}, "C1\nv0\n");
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), "0 -1");
  EXPECT_EQ(expr_list(k, k->obj_expr[0].code), "0 -1");
}

}  // namespace
