// The body lines of the long segments ("J", "G", "x", "d": an index and a
// value; "k", "K": one number), read with the same items and line counting as
// one read_items call per line, but without the per-call format work, and in
// the binary encoding many lines per read. A line that does not convert, or
// that the sink rejects, is a bad line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "solvers/reader/errors.h"
#include "solvers/reader/items.h"
#include "solvers/reader/line_reader.h"
#include "solvers/reader/text_number.h"

namespace body {

// Width of "%d" items: 0 for text, 4 or 8 for binary, -1 for an item reader
// of another kind (read line by line through it).
inline int int_width(const KEL* k) {
  return k->read_items == read_items_text   ? 0
         : k->read_items == read_items_bin4 ? 4
         : k->read_items == read_items_bin8 ? 8
                                            : -1;
}

// read_items_text(rs, "%d %lf", i, v), and with v null "%d".
inline int text_line(read_state* rs, int* i, double* v) {
  const int from = rs->new_line ? 0 : 1;
  if (!read_line(rs)) return 0;
  const char* s = rs->line_buf + from;
  while (*s == ' ') ++s;
  const char* e = parse_text_int(s, i);
  if (e == s) return 0;
  if (!v) return 1;
  for (s = e; *s == ' ';) ++s;
  return parse_text_real(s, v) == s ? 1 : 2;
}

std::size_t read_bytes_slow(std::FILE* f, void* dst, std::size_t n);

// Reads n bytes of the file (fewer at its end); returns the number read.
inline std::size_t read_bytes(std::FILE* f, void* dst, std::size_t n) {
#if defined(__GLIBC__)
  // Most items lie wholly in the stream's buffer: copy them from there, as
  // getc_unlocked does byte by byte.
  if (f->_IO_read_end - f->_IO_read_ptr >= std::ptrdiff_t(n)) {
    std::memcpy(dst, f->_IO_read_ptr, n);
    f->_IO_read_ptr += n;
    return n;
  }
#endif
  return read_bytes_slow(f, dst, n);
}

inline int decode_int(read_state* rs, const unsigned char* p, int width) {
  if (width == 8) {
    std::int64_t x;
    std::memcpy(&x, p, 8);
    if (rs->int_adjust) rs->int_adjust(&x, 8);
    return int(x);
  }
  std::int32_t x;
  std::memcpy(&x, p, 4);
  if (rs->int_adjust) rs->int_adjust(&x, 4);
  return x;
}

// read_items(rs, "%lf") or (rs, "%lf %lf") for count 1 or 2, the binary
// items read straight from the stream: the bound lines.
inline int read_reals(read_state* rs, double* out, int count) {
  if (int_width(rs->problem) <= 0)
    return count == 1 ? rs->problem->read_items(rs, "%lf", out)
                      : rs->problem->read_items(rs, "%lf %lf", out, out + 1);
  rs->line_no += rs->new_line;
  rs->new_line = 1;
  for (int j = 0; j < count; ++j) {
    if (read_bytes(rs->file, out + j, 8) != 8) return j;
    if (rs->real_adjust) rs->real_adjust(out + j, 8);
  }
  return count;
}

// n lines of an index and, when with_value, a real; sink(index, value)
// returns false to reject the line.
template <bool with_value, class Sink>
void read_lines(read_state* rs, long n, Sink sink) {
  const int width = int_width(rs->problem);
  int i = 0;
  double v = 0;
  if (width <= 0) {
    for (long t = 0; t < n; ++t) {
      const int got = width == 0 ? text_line(rs, &i, with_value ? &v : nullptr)
                      : with_value ? rs->problem->read_items(rs, "%d %lf", &i, &v)
                                   : rs->problem->read_items(rs, "%d", &i);
      if (got != 1 + with_value || !sink(i, v)) bad_line(rs);
    }
    return;
  }
  constexpr int chunk = 2048;
  unsigned char buf[chunk * 16];
  const std::size_t line_bytes = std::size_t(width) + (with_value ? 8 : 0);
  for (long done = 0; done < n;) {
    const long want = n - done < chunk ? n - done : chunk;
    const std::size_t got = read_bytes(rs->file, buf, std::size_t(want) * line_bytes);
    const long whole = long(got / line_bytes);
    // Line t of the chunk is line first + t.
    const long first = rs->line_no + rs->new_line;
    rs->new_line = 1;
    const unsigned char* p = buf;
    for (long t = 0; t < whole; ++t, p += line_bytes) {
      i = decode_int(rs, p, width);
      if (with_value) {
        std::memcpy(&v, p + width, 8);
        if (rs->real_adjust) rs->real_adjust(&v, 8);
      }
      if (!sink(i, v)) {
        rs->line_no = first + t;
        bad_line(rs);
      }
    }
    rs->line_no = first + whole - 1;
    if (whole < want) {
      rs->line_no = first + whole;
      bad_line(rs);
    }
    done += want;
  }
}

}  // namespace body
