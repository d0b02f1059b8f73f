#include "solvers/reader/line_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/items.h"

namespace {
// Consumes carriage returns after the first one and the newline that may
// follow them. Returns false at end of file.
void skip_cr(std::FILE* f) {
  int c;
  while ((c = rd_getc(f)) == '\r') {
  }
  if (c != '\n' && c != EOF) std::ungetc(c, f);
}

// A line that ends with a newline within the stream's buffer, fits and holds
// no carriage return is copied from the buffer in one piece; anything else
// goes through the character loop.
bool take_buffered_line(std::FILE* f, char* s, char* end) {
#if defined(__GLIBC__)
  char* p = f->_IO_read_ptr;
  std::size_t look =
      std::min<std::size_t>(std::size_t(f->_IO_read_end - p), std::size_t(end - s) + 1);
  if (look == 0) return false;  // nothing buffered yet, or no buffer at all
  auto* nl = static_cast<char*>(std::memchr(p, '\n', look));
  if (!nl || std::memchr(p, '\r', std::size_t(nl - p))) return false;
  std::memcpy(s, p, std::size_t(nl - p));
  s[nl - p] = 0;
  f->_IO_read_ptr = nl + 1;
  return true;
#else
  (void)f, (void)s, (void)end;
  return false;
#endif
}
}  // namespace

char* read_line(read_state* rs) {
  char* s;
  if (rs->new_line) {
    ++rs->line_no;
    s = rs->line_buf;
  } else {
    s = rs->line_buf + 1;
    rs->new_line = 1;
  }
  char* const end = rs->line_buf + sizeof rs->line_buf - 1;
  std::FILE* f = rs->file;
  if (take_buffered_line(f, s, end)) return rs->line_buf;
  for (;;) {
    int c = rd_getc(f);
    if (c == EOF) break;
    if (c == '\n') {
      *s = 0;
      return rs->line_buf;
    }
    if (c == '\r') {
      skip_cr(f);
      *s = 0;
      return rs->line_buf;
    }
    if (s < end) *s++ = static_cast<char>(c);  // the rest of a long line is dropped
  }
  *s = 0;
  if (rs->eof_ok) return nullptr;
  fmt_fprint(console_stream(), "Premature end of file, line %ld of %s\n", rs->line_no,
             rs->problem->file_name);
  kel_throw(rs->problem, 1);
}
