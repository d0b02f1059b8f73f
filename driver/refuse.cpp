/*
 * Builds the refusal sentence whole, wrapping at blanks, then prints it and ends the run; the
 * returned length is therefore complete even when the caller's buffer truncates the text.
 */
#include "driver/refuse.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/run.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"

namespace {
constexpr std::size_t line_limit = 72;

void add_words(std::string& out, std::size_t& col, const char* text) {
  const char* s = text;
  for (;;) {
    while (*s == ' ') ++s;
    if (!*s) return;
    const char* e = s;
    while (*e && *e != ' ') ++e;
    std::size_t len = static_cast<std::size_t>(e - s);
    // The blank counts too: from column 60 an 11-character word ends at 72 and stays, while one of
    // 12 wraps.
    if (col + 1 + len > line_limit) {
      out += '\n';
      col = 0;
    } else {
      out += ' ';
      ++col;
    }
    out.append(s, len);
    col += len;
    s = e;
  }
}
}  // namespace

int refusal_text(char* buf, int size, const char* banner, const char* reason) {
  std::string out = "Sorry, ";
  out += banner ? banner : "";
  // The banner is never wrapped, but its length uses up the first line.
  std::size_t col = out.size();
  add_words(out, col, "cannot handle");
  add_words(out, col, reason);
  out += '\n';
  // A size of 0 or less leaves buf untouched.
  if (size > 0) {
    std::size_t n = std::min(out.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buf, out.data(), n);
    buf[n] = 0;
  }
  return static_cast<int>(out.size());
}

void refuse(const char* reason) {
  char text[1024];
  refusal_text(text, sizeof text, driver_options.banner_name, reason);
  std::fflush(stdout);  // after the integrality note, not before it
  fmt_fprint(console_stream(), "%s", text);
  kel_exit(4);
}
