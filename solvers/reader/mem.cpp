#include "solvers/reader/mem.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"

namespace {
constexpr int list_slots = 32;
constexpr std::size_t pool_limit = 256;
constexpr std::size_t chunk_extra = 64000;
}  // namespace

namespace {
// A report that itself runs out of memory ends the process at once.
void enter_report() {
  static bool reporting = false;
  if (reporting) std::_Exit(1);
  reporting = true;
}
}  // namespace

void kel_out_of_memory(std::size_t n) {
  enter_report();
  name_prefix();
  fmt_fprint(console_stream(), "%s(%lu) failure: %s.\n", "malloc", static_cast<unsigned long>(n),
             "ran out of memory");
  kel_exit(1);
}

void kel_new_handler() {
  enter_report();
  name_prefix();
  fmt_fprint(console_stream(), "%s failure: %s.\n", "operator new", "ran out of memory");
  kel_exit(1);
}

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;

// Pages of a large array not yet touched are backed by huge pages where the
// system offers them: a fresh array costs mostly its page faults, one per
// 4 KiB page otherwise, and filling a large problem's arrays that way takes
// longer than reading its file.
void* advise_huge(void* p, std::size_t n) {
#if defined(__linux__)
  if (p && n >= huge_page) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t from = (a + 4095) & ~std::uintptr_t{4095};
    const std::uintptr_t to = (a + n) & ~std::uintptr_t{4095};
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
#else
  (void)n;
#endif
  return p;
}
}  // namespace

void* kel_malloc(std::size_t n) {
  if (void* p = std::malloc(n)) return p;
  kel_out_of_memory(n);
}

void mem_record(KEL* k, void* p) {
  mem_list& m = k->mem;
  if (!m.block || m.used == list_slots) {
    auto** b = static_cast<void**>(kel_malloc(list_slots * sizeof(void*)));
    b[0] = m.block;
    m.block = b;
    m.used = 1;
    m.total += list_slots * sizeof(void*);
  }
  m.block[m.used++] = p;
}

void mem_release(KEL* k, void* p) {
  if (!p) return;
  bool found = false;
  for (void** b = k->mem.block; b && !found; b = static_cast<void**>(b[0])) {
    const int used = b == k->mem.block ? k->mem.used : list_slots;
    for (int i = 1; i < used && !found; ++i)
      if (b[i] == p) {
        b[i] = nullptr;  // kel_free passes it to free: a no-op now
        found = true;
      }
  }
  std::free(p);
}

void* mem_alloc(KEL* k, std::size_t n) {
  if (n == 0) n = 8;
  void* p = advise_huge(std::malloc(n), n);
  if (!p) kel_out_of_memory(n);
  mem_record(k, p);
  k->mem.total += n;
  return p;
}

void* mem_zalloc(KEL* k, std::size_t n) {
  // calloc hands out fresh pages without writing them: large record arrays
  // are then touched once, by the reader, not twice.
  if (n == 0) n = 8;
  void* p = advise_huge(std::calloc(n, 1), n);
  if (!p) kel_out_of_memory(n);
  mem_record(k, p);
  k->mem.total += n;
  return p;
}

void* pool_alloc(KEL* k, std::size_t n) {
  if (n >= pool_limit) return mem_alloc(k, n);
  n = n ? (n + 7) & ~std::size_t{7} : 8;
  pool_reserve(k, n);
  small_pool& sp = k->pool;
  void* p = sp.next;
  sp.next += n;
  sp.left -= n;
  return p;
}

void pool_reserve(KEL* k, std::size_t n) {
  small_pool& sp = k->pool;
  if (sp.left > n) return;
  sp.left = n + chunk_extra;
  sp.next = static_cast<char*>(mem_alloc(k, sp.left));
}
