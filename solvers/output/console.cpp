// The stream for diagnostics: standard output's descriptor itself behind a
// buffer of its own, opened on first use and never closed. Line buffered, so that a
// diagnostic appears when its line is complete, whatever standard output
// still holds back.
#include <unistd.h>

#include "solvers/output/fmt.h"

namespace {

std::FILE* line_buffered(std::FILE* f) {
  std::setvbuf(f, nullptr, _IOLBF, BUFSIZ);
  return f;
}

std::FILE* open_console() {
  // The descriptor, not a duplicate: where standard output is redirected,
  // diagnostics follow.
  if (std::FILE* f = fdopen(STDOUT_FILENO, "w")) return line_buffered(f);
  if (std::FILE* f = std::fopen("/dev/tty", "w")) return line_buffered(f);
  // No terminal either: diagnostics still need somewhere to go.
  return stderr;
}

}  // namespace

std::FILE* console_stream() {
  static std::FILE* const stream = open_console();
  return stream;
}
