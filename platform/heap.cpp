#include "platform/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void keep_freed_memory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  // Blocks up to the largest threshold come from the heap, and the heap's
  // free top is not trimmed: one run ends soon, and reuse saves the faults.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}
