/*
 * Converts header text to integers for a small set of conversions. header_scan walks the format
 * and the input together and stops at the first mismatch; later fields keep their earlier values,
 * and the returned count tells the caller how many were stored.
 */
#include "solvers/reader/scan.h"

#include <climits>
#include <cstdarg>

#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"

namespace {
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits from s, clamped at limit in magnitude.
std::uint64_t digits(const char*& s, std::uint64_t limit) {
  std::uint64_t v = 0;
  for (; is_digit(*s); ++s) {
    v = v * 10 + static_cast<unsigned>(*s - '0');
    if (v > limit) v = limit;
  }
  return v;
}
}  // namespace

int text_to_int(const char* s, const char** end) {
  const char* p = s;
  while (is_space(*p)) ++p;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  // A lone sign counts as no number, and the end pointer goes back before the blanks and sign.
  if (!is_digit(*p)) {
    *end = s;
    return 0;
  }
  // A negative number may be one larger in magnitude: "-2147483649" is clamped to 2147483648 and
  // gives INT_MIN, while "2147483648" gives INT_MAX.
  std::uint64_t v = digits(p, neg ? std::uint64_t{INT_MAX} + 1 : INT_MAX);
  *end = p;
  return neg ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
}

int header_scan(const char* s, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = 0;
  for (;;) {
    char f = *fmt++;
    if (!f) break;
    if (static_cast<signed char>(f) <= ' ') {
      while (static_cast<signed char>(*s) <= ' ') {
        // The terminator also compares below a blank and must stop the scan here: "7 3" under " %d
        // %d %d" returns 2.
        if (!*s) goto done;
        ++s;
      }
      continue;
    }
    if (f != '%') {
      if (*s++ != f) break;
      continue;
    }
    if (fmt[0] == 'd' || (fmt[0] == 'l' && fmt[1] == 'd')) {
      fmt += fmt[0] == 'l' ? 2 : 1;
      const char* e;
      int v = text_to_int(s, &e);
      if (e == s) break;
      s = e;
      *va_arg(ap, int*) = v;
      ++n;
      continue;
    }
    if (fmt[0] == 'D' || (fmt[0] == 'z' && fmt[1] == 'd')) {
      fmt += fmt[0] == 'z' ? 2 : 1;
      // Unlike %d, this conversion skips no blanks itself and accepts no plus sign.
      bool neg = *s == '-';
      const char* p = s + neg;
      if (!is_digit(*p)) break;
      std::uint64_t v = digits(p, neg ? std::uint64_t{INT64_MAX} + 1 : INT64_MAX);
      s = p;
      *va_arg(ap, std::int64_t*) =
          neg ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
      ++n;
      continue;
    }
    if (*fmt) ++fmt;  // past the conversion letter
    fmt_fprint(console_stream(), "bad fmt in Sscanf, starting with \"%s\"\n", fmt);
    kel_exit(1);
  }
done:
  va_end(ap);
  return n;
}
