#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "reader/support/expr_harness.h"
#include "solvers/kel.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/memblk.h"

namespace {

// A sum of n copies of x0 in constraint 0: one instruction of 3 + n words.
std::vector<std::string> long_sum(int n, KEL** kp = nullptr) {
  std::string body = "C0\no54\n" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) body += "v0\n";
  KEL* k = expr_load({}, body);
  if (kp) *kp = k;
  return expr_listing(k, k->con_expr[0].code);
}

// A block of 16384 words keeps room for the continuation; a block filled up
// to it continues at an aligned address.
TEST(CodeBlocks, AFullBlockContinuesInTheNext) {
  KEL* k;
  auto l = long_sum(16377, &k);  // words 0..16379; the return does not fit
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], "cont 121");
  EXPECT_EQ(l[2], "cont 120");
  EXPECT_EQ(l[3], "0 3");
  const int* sum = k->con_expr[0].code;
  EXPECT_EQ(sum[16380], ec_cont_al);
  const int* ret = expr_next(k, sum);
  EXPECT_EQ(ret, expr_addr(sum + 16382));
  EXPECT_EQ(ret[0], ec_return);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sum + 16382) % 8, 0u);

  l = long_sum(16376);  // ends at an odd word: no alignment word
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "cont 120");
  EXPECT_EQ(l[2], "0 3");

  l = long_sum(16375);  // the return still fits
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1], "0 3");
}

TEST(CodeBlocks, AnInstructionLargerThanABlockGetsItsOwn) {
  KEL* k;
  auto l = long_sum(40000, &k);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l.back(), "0 3");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1], "cont 120");
  // the sum, the continuation, the return, and the [0, -1] of the rows
  // without a segment
  EXPECT_EQ(k->code_bytes, 4 * (40003 + 3 + 2 + 2));
}

TEST(MemoryBlocks, ClassesHoldEightTimesAPowerOfTwo) {
  EXPECT_EQ(htcl(0), 0);
  EXPECT_EQ(htcl(8), 0);
  EXPECT_EQ(htcl(9), 1);
  EXPECT_EQ(htcl(16), 1);
  EXPECT_EQ(htcl(17), 2);
  EXPECT_EQ(htcl(13 * 10), 5);
  EXPECT_EQ(htcl(std::size_t{8} << 29), 29);
}

TEST(MemoryBlocks, FreedBlocksAreReused) {
  KEL_alloc();
  void* a = new_mblk(3);
  void* b = new_mblk(3);
  EXPECT_NE(a, b);
  static_cast<char*>(a)[63] = 1;  // 64 usable bytes
  Del_mblk(a);
  EXPECT_EQ(new_mblk(3), a);
  EXPECT_NE(new_mblk(3), b);
  EXPECT_EQ(cur_KEL->mblk_serial[3], 3u);
  EXPECT_NE(new_mblk(4), a);
}

TEST(MemoryBlocks, BadClassesEndTheProcess) {
  struct {
    void (*body)();
    const char* message;
  } cases[] = {
      {[] { htcl((std::size_t{8} << 29) + 1); }, "htcl(4294967297) failure: arg too big.\n"},
      {[] { KEL_alloc(), new_mblk(30); }, "new_mblk(30) failure: arg too big.\n"},
      {[] {
         KEL_alloc();
         auto* b = static_cast<std::int32_t*>(new_mblk(2));
         b[-2] = 31;  // the class in the header
         Del_mblk(b);
       },
       "Del_mblk(31) failure: invalid klass.\n"},
  };
  for (const auto& c : cases) {
    child_result f = run_child(c.body);
    EXPECT_EQ(f.output, c.message);
    EXPECT_EQ(f.status, 1);
  }
}

}  // namespace
