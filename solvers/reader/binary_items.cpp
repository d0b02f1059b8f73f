// Items of the binary encoding: fixed-width values with no line ends. Every
// call counts as a line of its own, except the first one after a letter.
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "solvers/reader/body_lines.h"
#include "solvers/reader/item_format.h"
#include "solvers/reader/items.h"

namespace {

// A short read counts as failure, but the bytes it did get stay consumed.
bool get_bytes(std::FILE* f, void* dst, std::size_t n) {
  return n > 0 && body::read_bytes(f, dst, n) == n;
}

template <class T>
bool get_item(read_state* rs, T* v, adjust_fn adjust) {
  if (!get_bytes(rs->file, v, sizeof(T))) return false;
  if (adjust) adjust(v, sizeof(T));
  return true;
}

// IntD sets the file width of "%d" alone; the short and long forms are 2 and 4 bytes in either
// encoding. All three store through an int pointer.
template <class IntD>
int read_binary(read_state* rs, const char* fmt, std::va_list ap) {
  // new_line is 0 just after a letter, so the items that follow it stay on the letter's line.
  rs->line_no += rs->new_line;
  rs->new_line = 1;
  int n = 0;
  for (item_directive d = next_directive(fmt);; d = next_directive(d.next)) {
    bool ok = false;
    switch (d.kind) {
      case item_kind::none:
        return n;
      case item_kind::bad:
        bad_format(rs, d.next);
      case item_kind::int_d: {
        // Read into a local of the file's width first; the caller's int is written only after a
        // complete read.
        IntD v;
        if ((ok = get_item(rs, &v, rs->int_adjust))) *va_arg(ap, int*) = int(v);
        break;
      }
      case item_kind::short_d: {
        std::int16_t v;
        if ((ok = get_item(rs, &v, rs->int_adjust))) *va_arg(ap, int*) = v;
        break;
      }
      case item_kind::long_d: {
        std::int32_t v;
        if ((ok = get_item(rs, &v, rs->int_adjust))) *va_arg(ap, int*) = v;
        break;
      }
      case item_kind::real: {
        double v;
        if ((ok = get_item(rs, &v, rs->real_adjust))) *va_arg(ap, double*) = v;
        break;
      }
      case item_kind::string: {
        std::int32_t len;
        char* out = va_arg(ap, char*);
        // The length must leave room for the terminator: with width 8, 7 is accepted and 8 refused
        // before any text is read.
        ok = get_item(rs, &len, rs->int_adjust) && len > 0 && len < d.width &&
             get_bytes(rs->file, out, std::size_t(len));
        if (ok) out[len] = 0;
        break;
      }
    }
    // Stops at the first failure and returns the items stored so far, so callers compare the
    // result with the number they asked for.
    if (!ok) return n;
    ++n;
  }
}

}  // namespace

// body::int_width tells the encoding by comparing the record's read_items pointer with this
// function and read_items_bin8.
int read_items_bin4(read_state* rs, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = read_binary<std::int32_t>(rs, fmt, ap);
  va_end(ap);
  return n;
}

int read_items_bin8(read_state* rs, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = read_binary<std::int64_t>(rs, fmt, ap);
  va_end(ap);
  return n;
}
