/*
 * Collects one message in a static buffer shared by all calls, so text obtained from msg_text
 * changes with later appends and is emptied by msg_reset.
 */
#include "driver/solve_message.h"

#include <cstdarg>

#include "solvers/output/fmt.h"

namespace {
char text[1024];
int len = 0;
bool full = false;
}  // namespace

void msg_reset() {
  text[0] = 0;
  len = 0;
  full = false;
}

void msg_add(const char* fmt, ...) {
  if (full) return;
  int room = static_cast<int>(sizeof text) - len;
  std::va_list ap;
  va_start(ap, fmt);
  int n = fmt_vsnprint(text + len, static_cast<std::size_t>(room), fmt, ap);
  va_end(ap);
  if (n < 0) return;
  if (n >= room) {
    // 1023 leaves the last byte to the terminator.
    len = static_cast<int>(sizeof text) - 1;
    full = true;
  } else {
    len += n;
  }
}

const char* msg_text() { return text; }
