/*
 * Serves scratch blocks from the current record's per-class free lists, carving a new one from its
 * memory only when the list is empty.
 */
#include "solvers/reader/memblk.h"

#include <cstdint>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/mem.h"

namespace {
struct mblk_head {
  std::int32_t klass;
  std::uint32_t serial;
};
// Pool memory is 8-aligned, so an 8-byte header keeps the block behind it 8-aligned too.
static_assert(sizeof(mblk_head) == 8);

[[noreturn]] void mblk_fail(const char* who, unsigned long arg, const char* what) {
  fmt_fprint(console_stream(), "%s(%lu) failure: %s.\n", who, arg, what);
  kel_throw(cur_KEL, 1);
}

std::size_t class_bytes(int k) { return std::size_t{8} << k; }
}  // namespace

int htcl(std::size_t n) {
  // 100 bytes pass 64 and stop at 128, class 4; 0 bytes give class 0.
  for (int k = 0; k < mblk_classes; ++k)
    if (class_bytes(k) >= n) return k;
  mblk_fail("htcl", static_cast<unsigned long>(n), "arg too big");
}

void* new_mblk(int k) {
  if (k < 0 || k >= mblk_classes)
    mblk_fail("new_mblk", static_cast<unsigned long>(k), "arg too big");
  KEL* kel = cur_KEL;
  if (void* b = kel->mblk_free[k]) {
    // A reused block keeps its header and old contents; nothing is cleared.
    kel->mblk_free[k] = *static_cast<void**>(b);
    return b;
  }
  auto* h = static_cast<mblk_head*>(pool_alloc(kel, sizeof(mblk_head) + class_bytes(k)));
  h->klass = k;
  h->serial = static_cast<std::uint32_t>(++kel->mblk_serial[k]);
  return h + 1;
}

void Del_mblk(void* block) {
  if (!block) return;
  // Steps back to the header, so block must be exactly what new_mblk returned.
  const mblk_head* h = static_cast<mblk_head*>(block) - 1;
  int k = h->klass;
  if (k < 0 || k >= mblk_classes)
    mblk_fail("Del_mblk", static_cast<unsigned long>(k), "invalid klass");
  KEL* kel = cur_KEL;
  *static_cast<void**>(block) = kel->mblk_free[k];
  kel->mblk_free[k] = block;
}
