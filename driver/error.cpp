/*
 * Formats a printf-style message and writes it to standard error as a single "Error" line,
 * prefixed with progname when that is set. One entry point then exits with status 1, while the
 * other returns to its caller.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "driver/run.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"

namespace {
void print_error(const char* fmt, std::va_list ap) {
  std::va_list ap2;
  // Measuring the length consumes ap, so the pass that fills the buffer needs its own copy.
  va_copy(ap2, ap);
  int n = fmt_vsnprint(nullptr, 0, fmt, ap);
  std::vector<char> text(static_cast<std::size_t>(n > 0 ? n : 0) + 1);
  fmt_vsnprint(text.data(), text.size(), fmt, ap2);
  va_end(ap2);
  std::fflush(stdout);
  if (progname)
    fmt_fprint(stderr, "%s: Error %s.\n", progname, text.data());
  else
    fmt_fprint(stderr, "Error %s.\n", text.data());
}
}  // namespace

void driver_error(const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  print_error(fmt, ap);
  va_end(ap);
  std::exit(1);
}

void driver_error_note(const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  print_error(fmt, ap);
  va_end(ap);
}
