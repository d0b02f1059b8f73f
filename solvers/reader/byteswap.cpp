/*
 * Flips 2-, 4- or 8-byte items end to end, silently skipping others.
 */
#include "solvers/reader/byteswap.h"

#include <algorithm>

void reverse_bytes(void* item, std::size_t size) {
  if (size != 2 && size != 4 && size != 8) return;
  auto* b = static_cast<unsigned char*>(item);
  std::reverse(b, b + size);
}
