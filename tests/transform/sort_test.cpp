// The library's sort and ordered set against the standard containers.
#include "solvers/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "solvers/avl.h"

namespace {

// Records of 12 bytes (word swaps) and 3 bytes (byte swaps), keyed by the
// first byte so that many compare equal; the comparison counts its calls
// through the context.
struct rec12 {
  int key, a, b;
};
struct rec3 {
  unsigned char key, a, b;
};

// Equal keys return 0, since `a > b` converts to 0 or 1. The context must point to a long, as
// `calls` in check_sorts does.
template <class R>
int by_key(const void* x, const void* y, void* ctx) {
  ++*static_cast<long*>(ctx);
  int a = static_cast<const R*>(x)->key, b = static_cast<const R*>(y)->key;
  return a < b ? -1 : a > b;
}

template <class R>
void check_sorts(std::size_t n, int keys, std::mt19937& rng) {
  std::vector<R> v(n);
  // The index is split over a and b so that records with equal keys stay distinguishable. In rec3,
  // i = 300 gives a = 44 and b = 1, which stays unique below 65536 records.
  for (std::size_t i = 0; i < n; ++i)
    v[i] = R{static_cast<decltype(R::key)>(rng() % keys), static_cast<decltype(R::a)>(i),
             static_cast<decltype(R::b)>(i >> 8)};
  std::vector<R> orig = v;
  long calls = 0;
  qsortv(v.data(), n, sizeof(R), by_key<R>, &calls);
  // Only keys are compared here, so records with equal keys may come out in any order.
  EXPECT_TRUE(
      std::is_sorted(v.begin(), v.end(), [](const R& x, const R& y) { return x.key < y.key; }))
      << "n = " << n;
  // A permutation of the input: every record still there once.
  auto key = [](const R& r) { return std::tuple(r.key, r.a, r.b); };
  std::vector<std::tuple<int, int, int>> a, b;
  for (const R& r : v) a.push_back(key(r));
  for (const R& r : orig) b.push_back(key(r));
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b) << "n = " << n;
  if (n > 1) {
    EXPECT_GT(calls, 0);
  }
}

TEST(Sort, AgreesWithStdSort) {
  std::mt19937 rng(7);
  for (std::size_t n : {0, 1, 2, 6, 7, 8, 9, 39, 40, 41, 100, 1000, 20000}) {
    for (int keys : {1, 3, 1000000}) {
      check_sorts<rec12>(n, keys, rng);
      // The key must fit rec3's unsigned char, so 1000000 is cut to 200, giving keys 0 to 199.
      check_sorts<rec3>(n, keys > 200 ? 200 : keys, rng);
    }
  }
}

TEST(Sort, SortedAndReversedInputs) {
  for (std::size_t n : {7, 40, 41, 5000}) {
    std::vector<int> up(n), down(n);
    for (std::size_t i = 0; i < n; ++i) up[i] = int(i), down[i] = int(n - i);
    auto cmp = [](const void* a, const void* b, void*) {
      int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
      return x < y ? -1 : x > y;
    };
    qsortv(up.data(), n, sizeof(int), cmp, nullptr);
    qsortv(down.data(), n, sizeof(int), cmp, nullptr);
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_TRUE(std::is_sorted(down.begin(), down.end()));
  }
}

// Orders keys by address alone and never reads the ints. All keys point into one vector, which
// makes `<` between them meaningful.
int by_int_address(const void* a, const void* b, void* ctx) {
  ++*static_cast<int*>(ctx);
  return a < b ? -1 : a > b;
}

TEST(OrderedSet, InsertIterateDeleteAgainstStdSet) {
  // Must not be resized while the tree is in use, because the element addresses are the keys.
  std::vector<int> slots(5000);
  int calls = 0;
  avl_tree* t = avl_create(by_int_address, &calls);
  std::set<const void*> ref;
  std::mt19937 rng(3);
  // The tree and `ref` carry over between rounds, so later insertions meet a tree already changed
  // by deletions.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const void* key = &slots[rng() % slots.size()];
      const void* had = avl_insert(t, key);
      // A null return means the key was new, which is when std::set reports true in `second`.
      EXPECT_EQ(had != nullptr, !ref.insert(key).second);
      if (had) {
        EXPECT_EQ(had, key);
      }
    }
    EXPECT_EQ(avl_size(t), int(ref.size()));
    // Walk upward deleting about half at the cursor, inserting larger keys
    // on the way: they must be met later.
    auto it = ref.begin();
    // The header has no step because the body advances n, either through avl_next or through the
    // successor that avl_delete returns.
    for (avl_node* n = avl_first(t); n;) {
      ASSERT_NE(it, ref.end());
      ASSERT_EQ(avl_key(n), *it);
      const int* at = static_cast<const int*>(avl_key(n));
      if (rng() % 7 == 0 && at + 3 < slots.data() + slots.size()) {
        // `ref` changes only if the tree took the key, keeping both in step.
        if (!avl_insert(t, at + 3)) ref.insert(at + 3);
      }
      if (rng() % 2) {
        it = ref.erase(it);
        n = avl_delete(t, n);
      } else {
        ++it;
        n = avl_next(n);
      }
    }
    EXPECT_EQ(it, ref.end());
    EXPECT_EQ(avl_size(t), int(ref.size()));
  }
  // The body reads the key before the loop step deletes its node.
  for (avl_node* n = avl_first(t); n; n = avl_delete(t, n)) ref.erase(avl_key(n));
  EXPECT_TRUE(ref.empty());
  EXPECT_EQ(avl_first(t), nullptr);
  EXPECT_GT(calls, 0);
  avl_free(t);
}

}  // namespace
