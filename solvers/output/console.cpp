// The stream for diagnostics: standard output's descriptor behind a buffer of
// its own, opened on first use and never closed. Line buffered, so that a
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
  int fd = dup(STDOUT_FILENO);
  if (fd >= 0) {
    if (std::FILE* f = fdopen(fd, "w")) return line_buffered(f);
    close(fd);
  }
  if (std::FILE* f = std::fopen("/dev/tty", "w")) return line_buffered(f);
  // No terminal either: diagnostics still need somewhere to go.
  return stderr;
}

}  // namespace

std::FILE* console_stream() {
  static std::FILE* const stream = open_console();
  return stream;
}
