// Room for a large copy the load calls make. A fresh array costs mostly its
// page faults, one per 4 KiB page; where the system offers huge pages, one
// per 2 MiB.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace opt {

// Reserves n elements; a buffer of 2 MiB or more is advised for huge pages
// before anything touches it.
template <class T>
void reserve_fresh(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const std::size_t bytes = n * sizeof(T);
  if (bytes < (std::size_t(2) << 20)) return;
  const auto a = reinterpret_cast<std::uintptr_t>(v.data());
  const std::uintptr_t from = (a + 4095) & ~std::uintptr_t{4095};
  const std::uintptr_t to = (a + bytes) & ~std::uintptr_t{4095};
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace opt
