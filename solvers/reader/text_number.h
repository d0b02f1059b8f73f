// Number conversions of the text encoding. Both return the position after
// the number, or s when there is none (the destination is then untouched).
#pragma once
#include <charconv>

#include "solvers/output/fmt.h"

// An optional '-', then decimal digits accumulated in 32 bits; what follows
// the digits is not examined.
inline const char* parse_text_int(const char* s, int* out) {
  const char* p = s;
  bool neg = *p == '-';
  p += neg;
  if (unsigned(*p - '0') > 9) return s;
  unsigned v = 0;
  do v = 10 * v + unsigned(*p++ - '0');
  while (unsigned(*p - '0') <= 9);
  *out = int(neg ? 0u - v : v);
  return p;
}

// The longest prefix that forms a number, correctly rounded. Plain decimal
// numbers take the from_chars path; signs, words, out-of-range values and
// anything it declines go to the library's full conversion.
inline const char* parse_text_real(const char* s, double* out) {
  const char* p = s + (*s == '-');
  if (unsigned(*p - '0') <= 9 || *p == '.') {
    const char* end = s;
    while (*end > ' ') ++end;  // numbers hold no blank or control character
    auto r = std::from_chars(s, end, *out);
    if (r.ec == std::errc()) return r.ptr;
  }
  char* e;
  double v = text_to_num(s, &e);
  if (e == s) return s;
  *out = v;
  return e;
}
