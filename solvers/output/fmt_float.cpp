// Layout of the floating conversions around the digits of gen_digits.
#include <charconv>
#include <cmath>
#include <cstring>

#include "solvers/output/digits.h"
#include "solvers/output/fmt_conv.h"

namespace {

// d1.d2...  then e+xx; `decimals` digits after the point, zero padded.
char* put_exp_form(char* p, const char* d, int n, int k, int decimals, bool alt, char e) {
  *p++ = d[0];
  if (decimals > 0 || alt) *p++ = '.';
  // Trailing zeros were stripped from the digits, so positions past n are filled in again.
  for (int i = 1; i <= decimals; ++i) *p++ = i < n ? d[i] : '0';
  *p++ = e;
  // gen_digits places the point before d1, this form after it, hence one less.
  return put_exponent(p, k - 1);
}

// Integer part, point, `decimals` digits; digits beyond d1..dn are zeros.
char* put_fixed_form(char* p, const char* d, int n, int k, int decimals, bool alt) {
  // Negative positions are the zeros between the point and d1. For 0.05 with three decimals, d is
  // "5" and k is -1, so positions -1, 0, 1 give "0.050".
  auto digit = [&](int i) { return i >= 0 && i < n ? d[i] : '0'; };
  if (k <= 0) {
    *p++ = '0';
  } else {
    for (int i = 0; i < k; ++i) *p++ = digit(i);
  }
  if (decimals > 0 || alt) *p++ = '.';
  for (int i = 0; i < decimals; ++i) *p++ = digit(k + i);
  return p;
}

// to_chars writes hexadecimal without 0x, so the prefix is put here and float_text counts it in
// t.prefix.
char* put_hex(char* p, double x, const fmt_spec& sp, bool upper) {
  *p++ = '0';
  *p++ = upper ? 'X' : 'x';
  char* body = p;
  x = std::fabs(x);
  std::to_chars_result r =
      sp.prec < 0 ? std::to_chars(p, p + 64, x, std::chars_format::hex)
                  : std::to_chars(p, p + conv_buf_size - 8, x, std::chars_format::hex, sp.prec);
  p = r.ptr;
  if (sp.alt && !std::memchr(body, '.', p - body)) {
    char* e = static_cast<char*>(std::memchr(body, 'p', p - body));
    // Opens a gap before the exponent for the point: "1p+0" becomes "1.p+0".
    std::memmove(e + 1, e, p - e);
    *e = '.';
    ++p;
  }
  if (upper) {
    for (char* q = body; q < p; ++q) {
      if (*q >= 'a' && *q <= 'z') *q = static_cast<char>(*q - 'a' + 'A');
    }
  }
  return p;
}

}  // namespace

conv_text float_text(char* out, double x, char conv, const fmt_spec& sp) {
  conv_text t;
  char* p = out;
  // signbit, unlike x < 0, also catches -0.0 and a negative NaN.
  if (std::signbit(x)) {
    *p++ = '-';
  } else if (sp.plus) {
    *p++ = '+';
  } else if (sp.space) {
    *p++ = ' ';
  }
  t.prefix = static_cast<int>(p - out);
  if (!std::isfinite(x)) {
    const char* word = std::isnan(x) ? "NaN" : "Infinity";
    std::size_t len = std::strlen(word);
    std::memcpy(p, word, len);
    t.len = static_cast<int>(p + len - out);
    t.zero_fill = false;
    return t;
  }
  bool upper = conv >= 'A' && conv <= 'Z';
  char e = upper ? 'E' : 'e';
  char d[digit_buf_size];
  int k = 0, n = 0;
  switch (conv) {
    case 'a':
    case 'A':
      t.prefix += 2;
      p = put_hex(p, x, sp, upper);
      break;
    case 'e':
    case 'E': {
      int prec = sp.prec < 0 ? 6 : sp.prec;
      // One digit stands before the point, so prec decimals need prec + 1 significant digits.
      n = gen_digits(x, digit_mode::significant, prec + 1, d, &k);
      p = put_exp_form(p, d, n, k, prec, sp.alt, e);
      break;
    }
    case 'f': {
      int prec = sp.prec < 0 ? 6 : sp.prec;
      n = gen_digits(x, digit_mode::fixed, prec, d, &k);
      p = put_fixed_form(p, d, n, k, prec, sp.alt);
      break;
    }
    default: {  // g, G
      if (sp.prec == 0) {
        // Shortest round trip, with its own threshold for the exponential form.
        n = gen_digits(x, digit_mode::shortest, 0, d, &k);
        // 10000 has n = 1 and k = 5, within the limit of 5, and stays fixed; 100000 has k = 6 and
        // becomes "1e+05".
        int limit = n + (n == 1 && !sp.alt ? 4 : 5);
        if (k >= -3 && k <= limit) {
          p = put_fixed_form(p, d, n, k, n > k ? n - k : 0, sp.alt);
        } else {
          p = put_exp_form(p, d, n, k, n - 1, sp.alt, e);
        }
        break;
      }
      int prec = sp.prec < 0 ? 6 : sp.prec;
      n = gen_digits(x, digit_mode::significant, prec, d, &k);
      // k is taken after rounding: 999999.7 at precision 6 rounds to digit 1 with k = 7 and prints
      // as "1e+06".
      if (k < -3 || k > prec) {
        p = put_exp_form(p, d, n, k, sp.alt ? prec - 1 : n - 1, sp.alt, e);
      } else {
        // The alternate form keeps trailing zeros: 1.5 at precision 6 has k = 1, so five decimals,
        // "1.50000".
        p = put_fixed_form(p, d, n, k, sp.alt ? prec - k : (n > k ? n - k : 0), sp.alt);
      }
      break;
    }
  }
  t.len = static_cast<int>(p - out);
  return t;
}
