// Decimal text to the nearest double. std::from_chars does the correctly
// rounded conversion; white space, a '+' sign, the words inf/infinity/nan
// and results beyond the double range are handled here.
#include <charconv>
#include <cmath>
#include <limits>

#include "solvers/output/fmt.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches `word` at p in any letter case.
bool match(const char* p, const char* word) {
  for (; *word; ++p, ++word) {
    if (lower(*p) != *word) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// inf, infinity, nan or nan(payload); returns the end, or p when none.
const char* scan_word(const char* p, double* v) {
  if (match(p, "inf")) {
    *v = std::numeric_limits<double>::infinity();
    return p + (match(p + 3, "inity") ? 8 : 3);
  }
  if (match(p, "nan")) {
    *v = std::numeric_limits<double>::quiet_NaN();
    const char* q = p + 3;
    if (*q == '(') {
      const char* r = q + 1;
      while (is_digit(*r) || (lower(*r) >= 'a' && lower(*r) <= 'z') || *r == '_') ++r;
      if (*r == ')') return r + 1;
    }
    return q;
  }
  return p;
}

}  // namespace

double text_to_num(const char* s, char** end) {
  const char* p = s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;

  // Find the extent of digits[.digits][e[sign]digits] and, on the way, the
  // decimal magnitude of the leading nonzero digit, which tells overflow
  // from underflow when from_chars reports a range error.
  const char* q = p;
  long long int_digits = 0, lead_zeros = 0;
  bool any = false, nonzero = false;
  for (; is_digit(*q); ++q) {
    any = true;
    if (*q != '0') nonzero = true;
    if (nonzero) ++int_digits;
  }
  if (*q == '.') {
    for (++q; is_digit(*q); ++q) {
      any = true;
      if (*q != '0') nonzero = true;
      if (!nonzero) ++lead_zeros;
    }
  }
  double v = 0;
  if (!any) {
    const char* w = scan_word(p, &v);
    if (end) *end = const_cast<char*>(w == p ? s : w);
    if (w == p) return 0;
    return neg ? -v : v;
  }
  long long exp10 = 0;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    bool eneg = *e == '-';
    if (*e == '-' || *e == '+') ++e;
    if (is_digit(*e)) {
      for (; is_digit(*e); ++e) {
        if (exp10 < 1000000000) exp10 = exp10 * 10 + (*e - '0');
      }
      if (eneg) exp10 = -exp10;
      q = e;
    }
  }
  if (end) *end = const_cast<char*>(q);
  std::from_chars_result r = std::from_chars(p, q, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    long long magnitude = (int_digits > 0 ? int_digits : -lead_zeros) + exp10;
    v = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return neg ? -v : v;
}
