// Items of the text encoding: each call takes one line (the rest of the
// current one right after its letter) and converts from it.
#include <charconv>
#include <cstdarg>
#include <cstring>

#include "solvers/output/fmt.h"
#include "solvers/reader/item_format.h"
#include "solvers/reader/items.h"
#include "solvers/reader/line_reader.h"
#include "solvers/reader/text_number.h"

int read_items_text(read_state* rs, const char* fmt, ...) {
  const int from = rs->new_line ? 0 : 1;
  if (!read_line(rs)) return 0;
  const char* s = rs->line_buf + from;
  std::va_list ap;
  va_start(ap, fmt);
  int n = 0;
  for (item_directive d = next_directive(fmt);; d = next_directive(d.next)) {
    if (d.kind == item_kind::none) break;
    if (d.kind == item_kind::bad) bad_format(rs, d.next);
    while (*s == ' ') ++s;
    if (d.kind == item_kind::real) {
      const char* e = parse_text_real(s, va_arg(ap, double*));
      if (e == s) break;
      s = e;
    } else if (d.kind == item_kind::string) {
      char* out = va_arg(ap, char*);
      std::size_t len = std::strlen(s);
      if (len > std::size_t(d.width - 1)) len = d.width - 1;
      std::memcpy(out, s, len);
      out[len] = 0;
      s += len;
    } else {
      const char* e = parse_text_int(s, va_arg(ap, int*));
      if (e == s) break;
      s = e;
    }
    ++n;
  }
  va_end(ap);
  return n;
}
