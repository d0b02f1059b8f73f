// Three-way quicksort: insertion sort on short runs, median-of-three pivots
// (a median of three medians on long runs), elements equal to the pivot
// gathered at both ends and swapped into the middle. The left part recurses,
// the right part loops, so the stack depth stays logarithmic only on the
// left; the right is the tail.
#include "solvers/sort.h"

#include <cstdint>
#include <cstring>

namespace {

struct sorter {
  std::size_t size;
  sort_cmp cmp;
  void* ctx;
  bool words;  // base and size allow swapping 32-bit words

  int compare(const char* a, const char* b) const { return cmp(a, b, ctx); }

  void swap(char* a, char* b) const {
    if (a == b) return;
    if (words) {
      std::uint32_t t;
      for (std::size_t i = 0; i < size; i += 4) {
        std::memcpy(&t, a + i, 4);
        std::memcpy(a + i, b + i, 4);
        std::memcpy(b + i, &t, 4);
      }
    } else {
      for (std::size_t i = 0; i < size; ++i) {
        char t = a[i];
        a[i] = b[i];
        b[i] = t;
      }
    }
  }
  // Swaps the n-byte regions at a and b.
  void swap_range(char* a, char* b, std::size_t n) const {
    for (std::size_t i = 0; i < n; i += size) swap(a + i, b + i);
  }

  char* median3(char* a, char* b, char* c) const {
    return compare(a, b) < 0 ? (compare(b, c) < 0 ? b : (compare(a, c) < 0 ? c : a))
                             : (compare(b, c) > 0 ? b : (compare(a, c) < 0 ? a : c));
  }

  void sort(char* a, std::size_t n) const;
};

void sorter::sort(char* a, std::size_t n) const {
  for (;;) {
    if (n < 7) {
      for (char* pm = a + size; pm < a + n * size; pm += size)
        for (char* pl = pm; pl > a && compare(pl - size, pl) > 0; pl -= size) swap(pl, pl - size);
      return;
    }
    char* pm = a + (n / 2) * size;
    if (n > 7) {
      char* pl = a;
      char* pn = a + (n - 1) * size;
      if (n > 40) {
        std::size_t d = (n / 8) * size;
        pl = median3(pl, pl + d, pl + 2 * d);
        pm = median3(pm - d, pm, pm + d);
        pn = median3(pn - 2 * d, pn - d, pn);
      }
      pm = median3(pl, pm, pn);
    }
    swap(a, pm);

    // a[0] is the pivot; [a+size, pa) and (pd, end) hold elements equal to it.
    char* pa = a + size;
    char* pb = pa;
    char* pc = a + (n - 1) * size;
    char* pd = pc;
    for (;;) {
      int r;
      while (pb <= pc && (r = compare(pb, a)) <= 0) {
        if (r == 0) {
          swap(pa, pb);
          pa += size;
        }
        pb += size;
      }
      while (pb <= pc && (r = compare(pc, a)) >= 0) {
        if (r == 0) {
          swap(pc, pd);
          pd -= size;
        }
        pc -= size;
      }
      if (pb > pc) break;
      swap(pb, pc);
      pb += size;
      pc -= size;
    }

    char* end = a + n * size;
    std::size_t s = static_cast<std::size_t>(pa - a) < static_cast<std::size_t>(pb - pa)
                        ? static_cast<std::size_t>(pa - a)
                        : static_cast<std::size_t>(pb - pa);
    swap_range(a, pb - s, s);
    std::size_t t = static_cast<std::size_t>(pd - pc) < static_cast<std::size_t>(end - pd - size)
                        ? static_cast<std::size_t>(pd - pc)
                        : static_cast<std::size_t>(end - pd - size);
    swap_range(pb, end - t, t);

    std::size_t left = static_cast<std::size_t>(pb - pa) / size;
    std::size_t right = static_cast<std::size_t>(pd - pc) / size;
    if (left > 1) sort(a, left);
    if (right <= 1) return;
    a = end - right * size;
    n = right;
  }
}

}  // namespace

void qsortv(void* base, std::size_t n, std::size_t size, sort_cmp cmp, void* ctx) {
  if (n < 2 || size == 0) return;
  bool words = reinterpret_cast<std::uintptr_t>(base) % 4 == 0 && size % 4 == 0;
  sorter s{size, cmp, ctx, words};
  s.sort(static_cast<char*>(base), n);
}
