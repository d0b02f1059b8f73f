#include "solvers/reader/body_lines.h"

#include <cstddef>

namespace body {

std::size_t read_bytes(std::FILE* f, void* dst, std::size_t n) {
#if defined(__GLIBC__)
  // Most items lie wholly in the stream's buffer: copy them from there, as
  // getc_unlocked does byte by byte.
  if (f->_IO_read_end - f->_IO_read_ptr >= std::ptrdiff_t(n)) {
    std::memcpy(dst, f->_IO_read_ptr, n);
    f->_IO_read_ptr += n;
    return n;
  }
  return fread_unlocked(dst, 1, n, f);
#else
  return std::fread(dst, 1, n, f);
#endif
}

}  // namespace body
