#include "solvers/output/suffix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "driver/suffixes.h"
#include "solvers/reader/items.h"
#include "support/child.h"
#include "support/out_fixture.h"

namespace {

// Follows the next links from the list head of kind k, so the names come out in chain order. A
// kind with no declarations has a null head and gives an empty vector.
std::vector<std::string> chain(KEL* p, int k) {
  std::vector<std::string> names;
  for (suf_desc* s = p->suffix_lists[k]; s; s = s->next) names.push_back(s->name);
  return names;
}

TEST(SufDeclare, ChainIsReverseDeclarationOrderPerKind) {
  out_problem t(3, 2);
  const suf_decl d[] = {
      {"a", nullptr, SUF_VAR, 0},
      {"x", nullptr, SUF_CON, 0},
      {"b", nullptr, SUF_VAR | SUF_INPUT, 0},
      {"p", nullptr, SUF_PROB, 0},
      {"c", "tab", SUF_VAR | SUF_REAL, 1},
  };
  suf_declare(d, 5);
  KEL* p = t.p;
  EXPECT_EQ(p->suffix_total, 5);
  EXPECT_EQ(chain(p, SUF_VAR), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(chain(p, SUF_CON), (std::vector<std::string>{"x"}));
  EXPECT_EQ(chain(p, SUF_OBJ), (std::vector<std::string>{}));
  EXPECT_EQ(chain(p, SUF_PROB), (std::vector<std::string>{"p"}));
  EXPECT_EQ(p->suffix_counts[0], 3);
  EXPECT_EQ(p->suffix_counts[2], 0);
  // One block, kinds contiguous in kind order, chain order = block order.
  EXPECT_EQ(p->suffix_lists[SUF_CON], p->suffix_lists[SUF_VAR] + 3);
  EXPECT_EQ(p->suffix_lists[SUF_PROB], p->suffix_lists[SUF_CON] + 1);
  EXPECT_EQ(p->suffix_lists[SUF_VAR][1].name, std::string("b"));

  suf_desc* c = suf_get("c", SUF_VAR);
  EXPECT_STREQ(c->table, "tab");
  EXPECT_EQ(c->extra, 1);
  EXPECT_EQ(suf_get("b", SUF_VAR)->kind, SUF_VAR);  // input bit not declared
  EXPECT_EQ(suf_get("x", SUF_CON | SUF_REAL), p->suffix_lists[SUF_CON]);
}

// The solution file lists them in chain order; "o" marks output only, "r" real.
TEST(SufDeclare, DriverSuffixes) {
  out_problem t(1, 1);
  declare_driver_suffixes();
  const char* want[4] = {
      "unbdd r|sstatus +1|sosref r|sosno r|sos|ref r|priority|iso o|iis o|direction|",
      "sstatus +1|sos|lazy|iso o|iis o|",
      "npool o|bestbound o|",
      "npool o|bestbound o|",
  };
  // Each chain is flattened into one string, so a wrong name, order, type flag or extra count
  // shows in a single comparison.
  for (int k = 0; k < 4; ++k) {
    std::string got;
    for (suf_desc* s = t.p->suffix_lists[k]; s; s = s->next) {
      EXPECT_EQ(s->kind & SUF_KIND_MASK, k) << s->name;
      got += s->name;
      if (s->kind & SUF_REAL) got += " r";
      if (s->kind & SUF_OUTONLY) got += " o";
      if (s->extra) got += " +" + std::to_string(s->extra);
      got += "|";
    }
    EXPECT_EQ(got, want[k]) << k;
  }
  // 10 variable, 5 constraint, 2 objective and 2 problem suffixes.
  EXPECT_EQ(t.p->suffix_total, 19);
  EXPECT_EQ(std::string(suf_get("iis", SUF_VAR)->table).substr(0, 17), "\n0\tnon\tnot in the");
  // The table belongs to one declaration, not to the name: iis for constraints has none.
  EXPECT_EQ(suf_get("iis", SUF_CON)->table, nullptr);
}

TEST(SufPut, AttachesArraysAndSetsBits) {
  out_problem t(2, 1);
  const suf_decl d[] = {{"s", nullptr, SUF_VAR | SUF_REAL, 0}, {"r", nullptr, SUF_CON, 0}};
  suf_declare(d, 2);
  int iv[2] = {1, 2};
  double rv[1] = {0.5};
  suf_desc* s = suf_put_ints("s", SUF_VAR, iv);
  // The descriptor points at the caller's own array, so that array has to live as long as the
  // suffix is used.
  EXPECT_EQ(s->int_values, iv);
  // The kind of put decides the value type: s was declared real and loses SUF_REAL here, while r
  // below was declared integer and gains it.
  EXPECT_EQ(s->kind, SUF_VAR | SUF_OUTPUT);
  suf_desc* r = suf_put_reals("r", SUF_CON, rv);
  EXPECT_EQ(r->real_values, rv);
  EXPECT_EQ(r->kind, SUF_CON | SUF_REAL | SUF_OUTPUT);
}

void suf_get_unknown() {
  out_problem t(1, 1);
  const suf_decl d[] = {{"sstatus", nullptr, SUF_VAR, 0}};
  suf_declare(d, 1);
  suf_get("sstatus", SUF_CON);  // same name, other kind
}
void suf_get_no_record() {
  cur_KEL = nullptr;  // as at the start of a run, whatever earlier tests left
  suf_get("x", SUF_VAR);
}

TEST(SufGet, FailuresEndTheRun) {
  child_result r = run_child(suf_get_unknown);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("suf_get(\"sstatus\") fails!\n"), std::string::npos) << r.output;
  r = run_child(suf_get_no_record);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("\n*** suf_get called before KEL_alloc, jacdim, or jacpdim\n"),
            std::string::npos)
      << r.output;
}

// Declarations like the driver's: integer, real, output only, extra entry.
struct incoming : ::testing::Test {
  out_problem t{4, 2};
  read_state rs;
  fake_lines lines;
  void SetUp() override {
    t.p->lcon_count = 1;  // constraint suffixes cover logical constraints too
    static const suf_decl d[] = {
        {"priority", nullptr, SUF_VAR, 0},
        {"ref", nullptr, SUF_VAR | SUF_REAL, 0},
        {"iis", nullptr, SUF_VAR | SUF_OUTONLY, 0},
        {"sstatus", nullptr, SUF_VAR, 1},
        {"lazy", nullptr, SUF_CON, 0},
    };
    suf_declare(d, 5);
    use_fake_lines(&rs, t.p, &lines);
  }
  // Rewinds the reader and passes the number of lines as the entry count, so each call acts as one
  // complete segment. Returns what store_incoming returns, 0 when the segment was accepted.
  int store(int kind, const char* name, std::vector<std::string> l) {
    lines.lines = std::move(l);
    lines.next = 0;
    return store_incoming(&rs, kind, (int)lines.lines.size(), name);
  }
};

// The expected values fit adding 0.5 and then cutting toward zero: 2.5 becomes 3.0 and gives 3,
// while -1.7 becomes -1.2 and gives -1.
TEST_F(incoming, RealValuesIntoIntegerSuffixRoundHalfUpTowardZero) {
  ASSERT_EQ(store(SUF_VAR | SUF_REAL, "priority", {"0 1.6", "1 2.4", "2 -1.7", "3 2.5"}), 0);
  const int* v = suf_get("priority", SUF_VAR)->int_values;
  EXPECT_EQ(v[0], 2);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[2], -1);
  EXPECT_EQ(v[3], 3);
  // Results are read through the pointer taken after the first segment, so this also relies on the
  // array being reused. Index 3 is not named this time, and its earlier 3 goes back to 0.
  ASSERT_EQ(store(SUF_VAR | SUF_REAL, "priority", {"0 -0.7", "1 1e300", "2 nan"}), 0);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], INT_MAX);  // held in range rather than undefined
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 0);
  EXPECT_TRUE(suf_get("priority", SUF_VAR)->kind & SUF_INPUT);
}

// The declaration, not the segment, decides which array is filled: the integer pair 3 7 is stored
// as 7.0.
TEST_F(incoming, IntegerValuesIntoRealSuffix) {
  ASSERT_EQ(store(SUF_VAR, "ref", {"3 7"}), 0);
  suf_desc* s = suf_get("ref", SUF_VAR);
  ASSERT_TRUE(s->real_values);
  EXPECT_EQ(s->int_values, nullptr);
  EXPECT_EQ(s->real_values[3], 7.0);
  EXPECT_EQ(s->real_values[0], 0.0);
}

// Ignored values must still be read, or the next segment would start in the middle of this one.
TEST_F(incoming, SkippedSuffixesConsumeTheirLines) {
  ASSERT_EQ(store(SUF_VAR, "iis", {"0 1", "1 2"}), 0);
  suf_desc* iis = suf_get("iis", SUF_VAR);
  EXPECT_EQ(iis->int_values, nullptr);
  EXPECT_EQ(iis->real_values, nullptr);
  EXPECT_FALSE(iis->kind & SUF_INPUT);
  EXPECT_EQ(lines.next, 2u);
  ASSERT_EQ(store(SUF_VAR | SUF_REAL, "nosuch", {"0 1.5"}), 0);
  EXPECT_EQ(lines.next, 1u);
  // A constraint suffix named like a variable suffix matches no declaration.
  ASSERT_EQ(store(SUF_CON, "priority", {"0 5"}), 0);
  EXPECT_EQ(suf_get("priority", SUF_VAR)->int_values, nullptr);
}

// A repeated index keeps its last value: 2 5 followed by 2 6 leaves 6. An entry count equal to the
// variable count does not show that each index was named, so the clearing cannot be skipped on
// that ground.
TEST_F(incoming, SecondSegmentReusesArrayAndClearsIt) {
  ASSERT_EQ(store(SUF_VAR, "sstatus", {"0 1", "1 2", "2 3", "3 4"}), 0);
  suf_desc* s = suf_get("sstatus", SUF_VAR);
  int* first = s->int_values;
  ASSERT_EQ(store(SUF_VAR, "sstatus", {"2 5", "2 6", "1 7", "1 8"}), 0);
  EXPECT_EQ(s->int_values, first);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1], 8);
  EXPECT_EQ(first[2], 6);
  EXPECT_EQ(first[3], 0);  // n equals the count, yet index 3 was not named
  EXPECT_EQ(first[4], 0);  // the extra entry
}

TEST_F(incoming, ConstraintCountIncludesLogicalConstraints) {
  // Two ordinary constraints give indices 0 and 1; index 2 is valid only through the logical
  // constraint added in SetUp.
  ASSERT_EQ(store(SUF_CON, "lazy", {"2 1"}), 0);
  EXPECT_EQ(suf_get("lazy", SUF_CON)->int_values[2], 1);
}

TEST_F(incoming, BadSegmentsAreReported) {
  struct bad {
    int kind;
    int n;
    std::vector<std::string> l;
    const char* why;
  };
  const bad cases[] = {
      {SUF_VAR, 0, {}, "no entries"},
      {SUF_VAR, 5, {"0 1", "1 1", "2 1", "3 1", "0 1"}, "more entries than variables"},
      {SUF_CON, 4, {"0 1", "1 1", "2 1", "0 1"}, "more than constraints + logical"},
      {SUF_VAR, 1, {"4 1"}, "index = count"},
      {SUF_VAR, 1, {"-1 1"}, "negative index"},
      {SUF_VAR, 2, {"0 1", "x"}, "unreadable line"},
      {SUF_VAR, 2, {"0 1"}, "lines run out"},
      {8, 1, {"0 1"}, "kind code beyond 7"},
      {-1, 1, {"0 1"}, "negative kind code"},
  };
  for (const bad& c : cases) {
    for (const char* name : {"priority", "undeclared"}) {
      lines.lines = c.l;
      lines.next = 0;
      bool index_only = std::string(c.why).find("index") != std::string::npos;
      int want = index_only && name[0] == 'u' ? 0 : 1;  // dropped pairs: indices unchecked
      EXPECT_EQ(store_incoming(&rs, c.kind, c.n, name), want) << c.why << " " << name;
    }
  }
  lines.lines = {"0 1", "1 x"};
  lines.next = 0;
  EXPECT_EQ(store_incoming(&rs, SUF_VAR, 2, "priority"), 1);
  EXPECT_EQ(lines.next, 2u);  // stops right after the failing line
}

}  // namespace
