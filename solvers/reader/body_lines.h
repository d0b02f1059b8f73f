// The body lines of the long segments ("J", "G", "x", "d": an index and a
// value; "k", "K": one number), read with the same items and line counting as
// one read_items call per line, but without the per-call format work. In the
// binary encoding the lines are decoded where they lie in the stream's
// buffer. A line that does not convert, or that the sink rejects, is a bad
// line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <charconv>

#include "solvers/reader/byteswap.h"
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

// The bytes of the stream's buffer not yet read; none where the C library's
// buffer is out of reach.
struct at_hand {
  const unsigned char* p;
  std::size_t n;
};

inline at_hand buffered(std::FILE* f) {
#if defined(__GLIBC__)
  return {reinterpret_cast<const unsigned char*>(f->_IO_read_ptr),
          std::size_t(f->_IO_read_end - f->_IO_read_ptr)};
#else
  (void)f;
  return {nullptr, 0};
#endif
}

// Marks n bytes at hand as read.
inline void consume(std::FILE* f, std::size_t n) {
#if defined(__GLIBC__)
  f->_IO_read_ptr += n;
#else
  (void)f, (void)n;
#endif
}

// Reads n bytes of the file (fewer at its end); returns the number read.
inline std::size_t read_bytes(std::FILE* f, void* dst, std::size_t n) {
  // Most items lie wholly in the stream's buffer: copy them from there, as
  // getc_unlocked does byte by byte.
  if (at_hand h = buffered(f); h.n >= n) {
    std::memcpy(dst, h.p, n);
    consume(f, n);
    return n;
  }
  return read_bytes_slow(f, dst, n);
}

// How binary items are adjusted: not at all, byte reversal, or by a routine
// of another kind, called item by item.
enum class order { native, reversed, other };

inline order byte_order(const read_state* rs) {
  if (!rs->int_adjust && !rs->real_adjust) return order::native;
  if (rs->int_adjust == reverse_bytes && rs->real_adjust == reverse_bytes) return order::reversed;
  return order::other;
}

template <int width, bool swap>
inline int load_int(const unsigned char* p) {
  if constexpr (width == 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (swap) x = __builtin_bswap64(x);
    return int(std::int64_t(x));
  } else {
    std::uint32_t x;
    std::memcpy(&x, p, 4);
    if constexpr (swap) x = __builtin_bswap32(x);
    return int(std::int32_t(x));
  }
}

template <bool swap>
inline double load_real(const unsigned char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  if constexpr (swap) x = __builtin_bswap64(x);
  double v;
  std::memcpy(&v, &x, 8);
  return v;
}

inline int load_int_adjusted(read_state* rs, const unsigned char* p, int width) {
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

inline double load_real_adjusted(read_state* rs, const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  if (rs->real_adjust) rs->real_adjust(&v, 8);
  return v;
}

// count binary items of `width` bytes each, decoded where they lie when all
// are at hand and need no adjusting; false otherwise (nothing is read).
template <class T>
inline bool take_native(read_state* rs, T* out, int count, int width) {
  const at_hand h = buffered(rs->file);
  const std::size_t need = std::size_t(count) * std::size_t(width);
  if (h.n < need || rs->int_adjust || rs->real_adjust) return false;
  for (int j = 0; j < count; ++j) {
    if constexpr (std::is_floating_point_v<T>) {
      out[j] = load_real<false>(h.p + 8 * j);
    } else {
      out[j] = width == 8 ? load_int<8, false>(h.p + 8 * j) : load_int<4, false>(h.p + 4 * j);
    }
  }
  consume(rs->file, need);
  return true;
}

// read_items(rs, "%lf") or (rs, "%lf %lf") for count 1 or 2, the binary
// items read straight from the stream.
inline int read_reals(read_state* rs, double* out, int count) {
  if (int_width(rs->problem) <= 0)
    return count == 1 ? rs->problem->read_items(rs, "%lf", out)
                      : rs->problem->read_items(rs, "%lf %lf", out, out + 1);
  rs->line_no += rs->new_line;
  rs->new_line = 1;
  if (take_native(rs, out, count, 8)) return count;
  for (int j = 0; j < count; ++j) {
    unsigned char b[8];
    if (read_bytes(rs->file, b, 8) != 8) return j;
    out[j] = load_real_adjusted(rs, b);
  }
  return count;
}

// read_items(rs, "%d"), "%d %d" or "%d %d %d" for count 1 to 3, the binary
// items read straight from the stream.
inline int read_ints(read_state* rs, int* out, int count) {
  const int width = int_width(rs->problem);
  if (width <= 0)
    return count == 1   ? rs->problem->read_items(rs, "%d", out)
           : count == 2 ? rs->problem->read_items(rs, "%d %d", out, out + 1)
                        : rs->problem->read_items(rs, "%d %d %d", out, out + 1, out + 2);
  rs->line_no += rs->new_line;
  rs->new_line = 1;
  if (take_native(rs, out, count, width)) return count;
  for (int j = 0; j < count; ++j) {
    unsigned char b[8];
    if (read_bytes(rs->file, b, std::size_t(width)) != std::size_t(width)) return j;
    out[j] = load_int_adjusted(rs, b, width);
  }
  return count;
}

// Binary lines t = 0..n-1, each the lines first + t: decoded in the stream's
// buffer, or, where fewer than a line's bytes are at hand, from a chunk read
// through the stream.
template <int width, bool with_value, class Decode, class Sink>
[[gnu::always_inline]] inline void binary_lines(read_state* rs, long n, Decode decode, Sink sink) {
  constexpr std::size_t line_bytes = std::size_t(width) + (with_value ? 8 : 0);
  constexpr long chunk = 2048;
  constexpr long lookahead = 16;
  const long first = rs->line_no + rs->new_line;
  rs->new_line = 1;
  std::FILE* f = rs->file;
  for (long t = 0; t < n;) {
    at_hand h = buffered(f);
    unsigned char local[chunk * line_bytes];
    const bool in_place = h.n >= line_bytes;
    if (!in_place) {
      const long want = n - t < chunk ? n - t : chunk;
      h = {local, read_bytes(f, local, std::size_t(want) * line_bytes)};
    }
    const long avail = long(h.n / line_bytes);
    const long end = t + (avail < n - t ? avail : n - t);
    const unsigned char* p = h.p;
    for (; t < end; ++t, p += line_bytes) {
      int i;
      double v = 0;
      // A sink that writes where the index says is told the index of a
      // line further on, to fetch its destination early.
      if constexpr (requires { sink.ahead(0); }) {
        if (t + lookahead < end) {
          decode(p + lookahead * line_bytes, &i, &v);
          sink.ahead(i);
        }
      }
      decode(p, &i, &v);
      if (!sink(i, v)) {
        if (in_place) consume(f, std::size_t(p - h.p));
        rs->line_no = first + t;
        bad_line(rs);
      }
    }
    if (in_place) consume(f, std::size_t(p - h.p));
    if (avail == 0) {  // the file ends within line t
      rs->line_no = first + t;
      bad_line(rs);
    }
  }
  rs->line_no = first + n - 1;
}

template <int width, bool with_value, class Sink>
[[gnu::always_inline]] inline void binary_lines(read_state* rs, long n, Sink sink) {
  switch (byte_order(rs)) {
    case order::native:
      return binary_lines<width, with_value>(
          rs, n,
          [](const unsigned char* p, int* i, double* v) {
            *i = load_int<width, false>(p);
            if (with_value) *v = load_real<false>(p + width);
          },
          sink);
    case order::reversed:
      return binary_lines<width, with_value>(
          rs, n,
          [](const unsigned char* p, int* i, double* v) {
            *i = load_int<width, true>(p);
            if (with_value) *v = load_real<true>(p + width);
          },
          sink);
    case order::other:
      return binary_lines<width, with_value>(
          rs, n,
          [rs](const unsigned char* p, int* i, double* v) {
            *i = load_int_adjusted(rs, p, width);
            if (with_value) *v = load_real_adjusted(rs, p + width);
          },
          sink);
  }
}

// A text line as read_line would leave it in the line buffer.
struct line_at_hand {
  const char* p;
  std::size_t n;  // without its newline
};

inline void to_line_buf(read_state* rs, line_at_hand l) {
  std::memcpy(rs->line_buf, l.p, l.n);
  rs->line_buf[l.n] = 0;
}

// text_line for a new line that ends within the stream's buffer, holds no
// carriage return, fits the line buffer and whose numbers convert by the
// plain paths, parsed where it lies instead of in a copy: the conversions
// stop at the same characters there. The line buffer is not written; the
// caller copies the line there where it may be shown. Returns {nullptr, 0}
// with nothing read where text_line must read the line.
template <bool with_value>
inline line_at_hand text_line_at_hand(read_state* rs, int* i, double* v) {
  if (!rs->new_line) return {nullptr, 0};
  const at_hand h = buffered(rs->file);
  const char* const s = reinterpret_cast<const char*>(h.p);
  const std::size_t look = h.n < sizeof rs->line_buf ? h.n : sizeof rs->line_buf;
  const auto* nl = static_cast<const char*>(look ? std::memchr(s, '\n', look) : nullptr);
  if (!nl) return {nullptr, 0};
  const char* p = s;
  while (*p == ' ') ++p;
  int iv;
  const char* e = parse_text_int(p, &iv);
  if (e == p) return {nullptr, 0};
  if constexpr (with_value) {
    for (p = e; *p == ' ';) ++p;
    // parse_text_real's plain path, or text_line for the rest
    const char* q = p + (*p == '-');
    if (unsigned(*q - '0') > 9 && *q != '.') return {nullptr, 0};
    const char* end = p;
    while (*end > ' ') ++end;
    if (std::from_chars(p, end, *v).ec != std::errc()) return {nullptr, 0};
    e = end;
  }
  // The conversions stop at a carriage return: only the rest can hold one.
  if (e < nl && std::memchr(e, '\r', std::size_t(nl - e))) return {nullptr, 0};
  *i = iv;
  ++rs->line_no;
  consume(rs->file, std::size_t(nl + 1 - s));
  return {s, std::size_t(nl - s)};
}

// n lines of an index and, when with_value, a real; sink(index, value)
// returns false to reject the line. Inlined into each segment reader, so
// that the sink's state stays in registers.
template <bool with_value, class Sink>
[[gnu::always_inline]] inline void read_lines(read_state* rs, long n, Sink sink) {
  if (n <= 0) return;
  const int width = int_width(rs->problem);
  if (width == 4) return binary_lines<4, with_value>(rs, n, sink);
  if (width == 8) return binary_lines<8, with_value>(rs, n, sink);
  int i = 0;
  double v = 0;
  line_at_hand last{nullptr, 0};  // the last line read in place, not yet copied
  for (long t = 0; t < n; ++t) {
    if (width == 0) {
      // Lines read in place stay in the stream's buffer until it refills:
      // one is copied to the line buffer only where read_line would have
      // left it there to be seen, at a fault or at the end.
      const line_at_hand l = text_line_at_hand<with_value>(rs, &i, &v);
      if (l.p) {
        if (!sink(i, v)) to_line_buf(rs, l), bad_line(rs);
        last = l;
        continue;
      }
      last = {nullptr, 0};
    }
    const int got = width == 0   ? text_line(rs, &i, with_value ? &v : nullptr)
                    : with_value ? rs->problem->read_items(rs, "%d %lf", &i, &v)
                                 : rs->problem->read_items(rs, "%d", &i);
    if (got != 1 + with_value || !sink(i, v)) bad_line(rs);
  }
  if (last.p) to_line_buf(rs, last);
}

// The letter of the next line when it is c and at hand: consumed and counted
// as read_letter does. Lets a segment reader go on with the segment that
// follows its own when it has the same letter.
inline bool next_letter_is(read_state* rs, char c) {
  const at_hand h = buffered(rs->file);
  if (h.n == 0 || h.p[0] != static_cast<unsigned char>(c)) return false;
  consume(rs->file, 1);
  ++rs->line_no;
  rs->new_line = 0;
  rs->line_buf[0] = c;
  rs->line_buf[1] = 0;
  return true;
}

}  // namespace body
