/*
 * Prints the reader's diagnostics on the console stream and then leaves the reader. bad_line and
 * kel_fail leave through kel_throw, so a caller that set error_jump regains control. bad_count and
 * bad_binary_format call kel_exit directly and end the process even when a jump is set.
 */
#include "solvers/reader/errors.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/items.h"

const char* progname = nullptr;

void name_prefix() {
  if (progname && *progname) fmt_fprint(console_stream(), "%s: ", progname);
}

void read_error_prefix(read_state* rs) {
  name_prefix();
  fmt_fprint(console_stream(), "error reading line %ld of %s:\n\t", rs->line_no,
             rs->problem->file_name);
}

void bad_line(read_state* rs) {
  KEL* k = rs->problem;
  std::FILE* f = console_stream();
  fmt_fprint(f, "bad line %ld of %s", rs->line_no, k->file_name);
  if (k->binary_kind != 0) {
    fmt_fprint(f, "\n");
  } else {
    if (!rs->new_line) {
      // Only the letter was consumed: show the rest of the line as well.
      char* s = rs->line_buf + 1;
      // The last byte is kept for the terminator, so an overlong line is shown cut short.
      char* end = rs->line_buf + sizeof rs->line_buf - 1;
      // Must be int: EOF is negative, so it compares below ' ' and stops the loop like a newline.
      int c;
      while (s < end && (c = std::getc(rs->file)) >= ' ') *s++ = static_cast<char>(c);
      *s = 0;
    }
    fmt_fprint(f, ": %s\n", rs->line_buf);
  }
  kel_throw(k, 1);
}

void bad_count(read_state* rs, int got, int wanted) {
  read_error_prefix(rs);
  fmt_fprint(console_stream(), "got only %d integers; wanted %d\n", got, wanted);
  kel_exit(1);
}

void bad_binary_format(read_state* rs) {
  read_error_prefix(rs);
  fmt_fprint(console_stream(), "Unrecognized binary format.\n");
  kel_exit(1);
}

void kel_fail(KEL* k, int code, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  fmt_vfprint(console_stream(), fmt, ap);
  va_end(ap);
  kel_throw(k, code);
}

void kel_throw(KEL* k, int code) {
  // longjmp would turn code 0 into 1 at the setjmp, so 0 always exits.
  if (k && k->error_jump && code > 0) std::longjmp(*k->error_jump, code);
  kel_exit(code);
}
