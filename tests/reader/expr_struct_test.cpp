/*
 * Covers the expression forms whose code is more than one instruction per operator: jumps,
 * branches, piecewise-linear terms, strings, deep nesting and function calls. A target such as @3
 * counts the listed items from zero, alignment words included. Most cases compare a listing and
 * repeat the read in the binary forms; the failing inputs go through expr_fail, which gives the
 * output and exit status to compare.
 */
#include <gtest/gtest.h>

#include "reader/support/expr_harness.h"
#include "solvers/reader/expr.h"

namespace {

std::string con0(const std::string& body, const expr_dims& d = {}) {
  KEL* k = expr_load(d, "C0\n" + body);
  expect_same_in_binary(d, "C0\n" + body);
  return expr_list(k, k->con_expr[0].code);
}

TEST(OrAnd, JumpOverTheSecondOperandWhichWritesTheResult) {
  // b's instruction writes the result itself; an aligned address needs no
  // alignment word.
  EXPECT_EQ(con0("o20\nv0\no0\nv1\nv2\n"), "al 115 | 26 3 0 @3 | 1 3 1 2 | 0 3");
  // A bare variable has no instruction that could write the result, so code 101 copies x1 into
  // slot 3. When the jump is taken, the copy is skipped and slot 3 keeps what the first
  // instruction put there.
  EXPECT_EQ(con0("o21\nv0\nv1\n"), "al 114 | 27 3 0 @3 | 101 3 1 | 0 3");
  EXPECT_EQ(con0("o20\no16\nv0\nv1\n"), "25 3 0 | 26 4 3 @3 | 101 4 1 | 0 4");
}

TEST(If, BranchesWriteTheResultAndShareTheirTemporaries) {
  // Item 2 starts the first branch and item 5 the second; "100 @6" ends the first branch by
  // jumping over the second to the return. The constant branch still needs the copy "101 3 -1", so
  // that both paths leave their value in slot 3.
  EXPECT_EQ(con0("o35\nv0\no0\nv1\nv2\nn0\n"),
            "al 109 | 35 3 0 3 -1 @2 @5 @3 @5 @6 | 1 3 1 2 | al 104 | 100 @6 | 101 3 -1 | 0 3");
  // Both branches number from 4; the counter goes on after the larger.
  KEL* k = expr_load({}, "C0\no35\nv0\no0\no16\nv1\nv2\no16\no16\nv1\nC1\no16\nv0\n");
  EXPECT_EQ(expr_list(k, k->con_expr[0].code),
            "al 109 | 35 3 0 3 3 @2 @5 @4 @7 @7 | 25 4 1 | 1 3 4 2 | 100 @7 | 25 4 1 | 25 3 4 | "
            "0 3");
  // Each branch used just slot 4 besides the result, so the next segment starts at 5.
  EXPECT_EQ(expr_list(k, k->con_expr[1].code), "25 5 0 | 0 5");
}

TEST(If, StringResultsAndImplication) {
  // Both branches load their string into slot 4, and 102 then moves it into the result, where 101
  // does so for numbers.
  EXPECT_EQ(con0("o65\nv0\nh1:b\nh2:cd\n"),
            "al 109 | 35 3 0 4 4 @2 @5 @3 @6 @7 | 99 4 4 \"b\" | 102 3 4 | 100 @7 | "
            "99 4 4 \"cd\" | 102 3 4 | 0 3");
  EXPECT_EQ(con0("o72\nv0\nv1\nv2\n"),
            "al 111 | 90 3 0 1 2 @2 @4 @2 @4 @5 | 101 3 1 | 100 @5 | 101 3 2 | 0 3");
}

struct pl_case {
  const char* numbers;  // slope, breakpoint, slope, breakpoint, slope
  const char* code;
};

// After the piece count comes the offset of the starting slope among the numbers, so piece i has
// offset 2i. Breakpoints -1 and 1 put zero in the middle piece, offset 2; breakpoints 1 and 2 put
// it in the first, offset 0. A breakpoint at zero selects the piece to its right: with -1 and 0
// the offset is 4.
TEST(PiecewiseLinear, StartsAtThePieceThatHoldsZero) {
  const pl_case cases[] = {
      {"n-1\nn-1\nn0\nn1\nn1\n", "al 116 | 82 3 0 3 2 -1 -1 0 1 1 | 0 3"},
      {"n-1\nn1\nn0\nn2\nn1\n", "al 116 | 82 3 0 3 0 -1 1 0 2 1 | 0 3"},
      {"n-1\nn-2\nn0\nn-1\nn1\n", "al 116 | 82 3 0 3 4 -1 -2 0 -1 1 | 0 3"},
      {"n-1\nn-1\nn0\nn0\nn1\n", "al 116 | 82 3 0 3 4 -1 -1 0 0 1 | 0 3"},
      {"s-1\nl0\nn0.5\nn1\nl1\n", "al 116 | 82 3 0 3 2 -1 0 0.5 1 1 | 0 3"},
  };
  for (const pl_case& c : cases) {
    KEL* k = expr_load({}, std::string("C0\no64\n3\n") + c.numbers + "v0\n");
    EXPECT_EQ(expr_list(k, k->con_expr[0].code), c.code) << c.numbers;
    EXPECT_EQ(k->plterm_count, 1);
  }
}

TEST(Strings, TextItemsKeepTheirCharactersAndLines) {
  const char* body = "C0\no61\n3\nh3:abc\nh3:a\nb\nh5:x y z\n";
  expect_same_in_binary({}, body);
  KEL* k = expr_load({}, body);
  EXPECT_EQ(expr_list(k, k->con_expr[0].code),
            "99 3 4 \"abc\" | 99 4 4 \"a\nb\" | 99 5 5 \"x y z\" | 79 6 3 3 4 5 | 0 6");
  // Each text takes its length plus one byte, and the newline counts as a character: "a\nb" needs
  // 4.
  EXPECT_EQ(k->string_bytes, 4 + 4 + 6);
  // The newline inside the second string is a line of the file.
  child_result f = expr_fail({}, "C0\no61\n2\nh3:a\nb\nh1:c\nZ\n");
  EXPECT_EQ(f.output, "bad line 17 of expr.nl: Z\n");
}

// The call tests check how calls are recorded and coded, so the value returned here plays no part
// in them.
double no_routine() { return 0; }
void* const routine = reinterpret_cast<void*>(&no_routine);
// Nesting costs heap, not machine stack.
TEST(Nesting, DeepExpressionsRead) {
  std::string body = "C0\n";
  for (int i = 0; i < 200000; ++i) body += "o0\nv0\n";
  body += "o35\nv0\n";
  // Each round puts an "and" in the else branch of one conditional and a new conditional in the
  // second operand of that "and", so pending jumps nest as well as operands.
  for (int i = 0; i < 30000; ++i) body += "v1\no21\nv0\no35\nv2\n";
  body += "v1\nv2\n";  // x0 + (x0 + ... (x0 ? x1 : (x0 and (x2 ? x1 : ...))))
  KEL* k = expr_load({}, body);
  const std::string l = expr_list(k, k->con_expr[0].code);
  EXPECT_EQ(l.find("@?"), std::string::npos);
  // The outermost sum is coded last because its operands come first, so its result is the highest
  // slot in use.
  EXPECT_EQ(l.substr(l.rfind('|')), "| 0 " + std::to_string(k->slot_bytes / 8 - 1));
}

// The 2 demands exactly two arguments, and the 0 before it rules out strings. In sym, 1 admits
// strings and -1 leaves the count open, so calls with three arguments and with none are both
// accepted.
func_rec two{nullptr, "two", routine, 0, 2, nullptr};
func_rec sym{nullptr, "sym", routine, 1, -1, nullptr};

TEST(Calls, NumericSlotsThenStringSlots) {
  expr_dims d{.funcs = {&two, &sym}};
  const char* body = "C0\nf0 2\nv0\nn3\nC1\nf1 3\nh1:a\nv1\nh2:bc\n";
  expect_same_in_binary(d, body);
  KEL* k = expr_load(d, body);
  EXPECT_EQ(expr_list(k, k->con_expr[0].code), "94 3 0 0 -3 | 0 3");
  // The file gives string, number, string, but the call lists variable 1 first and then the string
  // slots 4 and 5. The strings are loaded before the call, so its result is slot 6.
  EXPECT_EQ(expr_list(k, k->con_expr[1].code), "99 4 4 \"a\" | 99 5 4 \"bc\" | 94 6 1 1 4 5 | 0 6");
  ASSERT_EQ(k->func_call_count, 2);
  const func_call* c = k->func_calls[1];
  EXPECT_EQ(c->f, &sym);
  EXPECT_EQ(c->nr, 1);
  EXPECT_EQ(c->ns, 2);
  EXPECT_EQ(c->rslots[0], 1);
  EXPECT_EQ(c->sslots[1], 5);
}

TEST(Calls, TrackedWhenANumericArgumentVaries) {
  expr_dims d{.cexp_both = 1, .funcs = {&two}};
  KEL* k = expr_load(d, "V3 0 0\nf0 2\nv0\nn1\n");
  EXPECT_EQ(expr_list(k, k->defvar[0].code), "95 4 0 0 -2 | 0 4");
  EXPECT_EQ(k->func_calls[0]->nvary, 1);
  // Slot 3 is the defined variable, 4 the result and 5 the partial for x0; the constant argument
  // gets no partial.
  EXPECT_EQ(k->slot_bytes, 6 * 8);
}

TEST(Calls, ArgumentMismatchesEndWithCode3) {
  expr_dims d{.funcs = {&two, &sym}};
  child_result f = expr_fail(d, "C0\nf0 3\nv0\nv1\nv2\n");
  // The wrong count is reported at the call's own line, before its arguments are read. The string
  // mismatch below is reported two lines further on, at the last argument.
  EXPECT_EQ(f.output, "line 14: attempt to call two with 3 args\n");
  EXPECT_EQ(f.status, 3);
  f = expr_fail(d, "C0\nf0 2\nh1:a\nv1\n");
  EXPECT_EQ(f.output, "line 16: attempt to call two with 1 symbolic args\n");
  EXPECT_EQ(f.status, 3);
  EXPECT_EQ(expr_fail(d, "C0\nf1 0\n").status, 0);
}

}  // namespace
