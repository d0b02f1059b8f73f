#include "solvers/reader/mem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <set>

#include "solvers/kel.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/kel_free.h"

namespace {

std::size_t list_blocks(const KEL* k) {
  std::size_t n = 0;
  for (void** b = k->mem.block; b; b = static_cast<void**>(b[0])) ++n;
  return n;
}

TEST(Mem, RememberedAllocationsChainBlocksOf31AndCountThem) {
  KEL* k = KEL_alloc();
  for (int i = 0; i < 31; ++i) mem_alloc(k, 10);
  EXPECT_EQ(list_blocks(k), 1u);
  EXPECT_EQ(k->mem.total, 256u + 31 * 10);
  mem_alloc(k, 0);  // takes 8, and a second list block
  EXPECT_EQ(list_blocks(k), 2u);
  EXPECT_EQ(k->mem.total, 512u + 31 * 10 + 8);
  // Every remembered address is in the list, none twice.
  std::set<void*> seen;
  for (void** b = k->mem.block; b; b = static_cast<void**>(b[0]))
    for (int i = 1; i < (b == k->mem.block ? k->mem.used : 32); ++i) seen.insert(b[i]);
  EXPECT_EQ(seen.size(), 32u);
}

// A released array leaves the record's list, in an older block as in the
// current one, so that freeing the record later frees it once (the
// sanitized build catches a second free); memory the record never held is
// freed too.
TEST(Mem, ReleasedArraysLeaveTheRecord) {
  KEL* k = KEL_alloc();
  void* first = mem_alloc(k, 100);
  for (int i = 0; i < 40; ++i) mem_alloc(k, 10);  // first is now in an older block
  void* last = mem_zalloc(k, 100);
  mem_release(k, first);
  mem_release(k, last);
  mem_release(k, kel_malloc(100));
  mem_release(k, nullptr);
  std::size_t held = 0;
  for (void** b = k->mem.block; b; b = static_cast<void**>(b[0]))
    for (int i = 1; i < (b == k->mem.block ? k->mem.used : 32); ++i) {
      EXPECT_NE(b[i], first);
      EXPECT_NE(b[i], last);
      held += b[i] != nullptr;
    }
  EXPECT_EQ(held, 40u);
  kel_free(k);
}

TEST(Mem, ZeroingVariantClears) {
  KEL* k = KEL_alloc();
  auto* p = static_cast<unsigned char*>(mem_zalloc(k, 1000));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(p[i], 0) << i;
}

TEST(Mem, SmallPoolCarvesAlignedDisjointPieces) {
  KEL* k = KEL_alloc();
  char* a = static_cast<char*>(pool_alloc(k, 1));
  char* b = static_cast<char*>(pool_alloc(k, 13));
  char* c = static_cast<char*>(pool_alloc(k, 8));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 8, 0u);
  EXPECT_EQ(b - a, 8);
  EXPECT_EQ(c - b, 16);
  // One chunk so far: request + 64000 bytes, remembered.
  EXPECT_EQ(k->mem.total, 256u + 8 + 64000);
}

TEST(Mem, SmallPoolStartsANewChunkWhenTheRestIsNotLarger) {
  KEL* k = KEL_alloc();
  pool_alloc(k, 200);  // chunk of 64200, 64000 left
  while (k->pool.left > 64) pool_alloc(k, 64);
  ASSERT_EQ(k->pool.left, 64u);
  char* old_next = k->pool.next;
  char* p = static_cast<char*>(pool_alloc(k, 64));  // rest not larger: new chunk
  EXPECT_NE(p, old_next);
  EXPECT_EQ(k->pool.left, 64000u);
  p[63] = 1;
}

TEST(Mem, LargeRequestsBypassThePool) {
  KEL* k = KEL_alloc();
  pool_alloc(k, 8);
  char* before = k->pool.next;
  pool_alloc(k, 256);
  EXPECT_EQ(k->pool.next, before);
}

TEST(KelAlloc, TemplateRingAndCurrentRecord) {
  KEL* a = KEL_alloc();
  KEL* b = KEL_alloc();
  EXPECT_EQ(cur_KEL, b);
  EXPECT_EQ(kel_ring, b);
  EXPECT_EQ(b->ring_next, a);
  EXPECT_EQ(a->ring_prev, b);
  EXPECT_EQ(b->KELtype, 2);
  EXPECT_EQ(b->prob_count, 1);
  EXPECT_EQ(b->solve_result, -1);
  EXPECT_EQ(b->want_derivs, 1);
  EXPECT_EQ(b->eval_real, 1.0);
  EXPECT_EQ(b->var_count, 0);
  EXPECT_NE(b->e.objval, nullptr);
  EXPECT_GT(kel_infinity, 1e308);
  EXPECT_EQ(kel_neg_infinity, -kel_infinity);
}

}  // namespace

// A failed operator new (the driver installs the handler for its own and the
// engines' allocations) ends like a failed malloc: the report and code 1.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XPRESS_ASAN 1  // clang's spelling of gcc's __SANITIZE_ADDRESS__
#endif
#endif

TEST(Mem, FailedOperatorNewEndsWithTheOutOfMemoryReport) {
#if defined(__SANITIZE_ADDRESS__) || defined(XPRESS_ASAN)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself";
#else
  EXPECT_EXIT(
      {
        ::dup2(2, 1);  // the report goes to the console stream, on standard output
        std::set_new_handler(kel_new_handler);
        volatile std::size_t huge = std::size_t(1) << 62;
        // Kept in a volatile: clang -O3 removes an allocation nothing observes.
        char* volatile p = new char[huge];
        p[0] = 1;
      },
      ::testing::ExitedWithCode(1), "operator new failure: ran out of memory.");
#endif
}
