/*
 * Reads through the C library when the stream's buffer holds too few bytes.
 */
#include "solvers/reader/body_lines.h"

namespace body {

std::size_t read_bytes_slow(std::FILE* f, void* dst, std::size_t n) {
#if defined(__GLIBC__)
  return fread_unlocked(dst, 1, n, f);
#else
  return std::fread(dst, 1, n, f);
#endif
}

}  // namespace body
