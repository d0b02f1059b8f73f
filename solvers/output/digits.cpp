/*
 * Turns a double into bare digits plus a decimal exponent, and writes exponents for the layouts
 * built on them. gen_digits leaves all rounding to std::to_chars and then rereads that text, so
 * its own loop only picks out digits and tracks where the point belongs.
 */
#include "solvers/output/digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// "%.415e" asks for 416 significant digits.
constexpr int max_decimals = 415;
constexpr int max_significant = max_decimals + 1;
}  // namespace

int gen_digits(double x, digit_mode mode, int count, char* digits, int* k) {
  x = std::fabs(x);
  char text[digit_buf_size];
  char* const end = text + sizeof text;
  std::to_chars_result r{};
  switch (mode) {
    case digit_mode::shortest:
      r = std::to_chars(text, end, x, std::chars_format::scientific);
      break;
    case digit_mode::significant:
      r = std::to_chars(text, end, x, std::chars_format::scientific,
                        std::clamp(count, 1, max_significant) - 1);
      break;
    case digit_mode::fixed:
      r = std::to_chars(text, end, x, std::chars_format::fixed, std::clamp(count, 0, max_decimals));
      break;
  }
  // Collect the digits of "iii.fff" or "d.ddde+xx", dropping leading zeros
  // and moving the exponent with them.
  int n = 0, exp10 = 0;
  bool after_point = false;
  const char* p = text;
  for (; p < r.ptr && *p != 'e'; ++p) {
    char c = *p;
    if (c == '.') {
      after_point = true;
    } else if (n == 0 && c == '0') {
      // 0.05 with two decimals: the zero after the point makes the exponent -1, then '5' is
      // stored, giving 0.5 times 10^-1.
      if (after_point) --exp10;
    } else {
      digits[n++] = c;
      if (!after_point) ++exp10;
    }
  }
  if (p < r.ptr) {  // exponent of the scientific form
    int e = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, e);
    exp10 += e;
  }
  while (n > 0 && digits[n - 1] == '0') --n;
  if (n == 0) {
    digits[n++] = '0';
    exp10 = 1;
  }
  digits[n] = '\0';
  *k = exp10;
  return n;
}

char* put_exponent(char* p, int e) {
  *p++ = e < 0 ? '-' : '+';
  // Negating as unsigned keeps INT_MIN defined.
  unsigned u = e < 0 ? 0u - static_cast<unsigned>(e) : static_cast<unsigned>(e);
  if (u < 10) *p++ = '0';
  return std::to_chars(p, p + 12, u).ptr;
}
