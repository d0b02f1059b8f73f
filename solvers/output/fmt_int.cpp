// Text of the integer conversions d i u o x X.
#include <charconv>
#include <cstring>

#include "solvers/output/fmt_conv.h"

// Lays out sign or 0x, then the zeros the precision asks for, then the digits: 42 with plus and
// precision 5 gives "+00042". The text carries no terminating zero; only len marks its end.
conv_text integer_text(char* out, std::uint64_t magnitude, bool neg, char conv,
                       const fmt_spec& sp) {
  conv_text t;
  char* p = out;
  bool is_signed = conv == 'd' || conv == 'i';
  if (is_signed) {
    if (neg) {
      *p++ = '-';
    } else if (sp.plus) {
      *p++ = '+';
    } else if (sp.space) {
      *p++ = ' ';
    }
  } else if (sp.alt && magnitude != 0 && (conv == 'x' || conv == 'X')) {
    *p++ = '0';
    *p++ = conv;
  }
  t.prefix = static_cast<int>(p - out);

  int base = conv == 'o' ? 8 : conv == 'x' || conv == 'X' ? 16 : 10;
  // The longest case, a 64-bit value in octal, takes 22 digits.
  char digits[24];
  int n = 0;
  // Zero with an explicit precision of 0 has no digits at all, though alternate octal still prints
  // one 0.
  if (magnitude != 0 || sp.prec != 0) {
    n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr -
                         digits);
  }
  int zeros = sp.prec > n ? sp.prec - n : 0;
  // The alternate octal form starts with a 0, added only when needed.
  if (conv == 'o' && sp.alt && zeros == 0 && (n == 0 || digits[0] != '0')) zeros = 1;
  std::memset(p, '0', zeros);
  p += zeros;
  for (int i = 0; i < n; ++i) {
    char c = digits[i];
    *p++ = conv == 'X' && c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  t.len = static_cast<int>(p - out);
  t.zero_fill = sp.prec < 0;
  return t;
}
