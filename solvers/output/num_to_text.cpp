// Text of one double as the solution file and the driver's messages show it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "solvers/output/digits.h"
#include "solvers/output/fmt.h"

namespace {
// The most digits whose longest layout ("-d.ddd...e-308") still fits the
// caller's 32 characters with the terminating zero.
constexpr int max_digits = 24;
}  // namespace

int num_to_text(char* buf, double x, int ndigits) {
  char* p = buf;
  if (x == 0) {
    *p++ = '0';
    *p = '\0';
    return 1;
  }
  if (std::signbit(x)) *p++ = '-';
  if (!std::isfinite(x)) {
    const char* word = std::isnan(x) ? "NaN" : "Infinity";
    std::strcpy(p, word);
    return static_cast<int>(p - buf + std::strlen(word));
  }
  char d[digit_buf_size];
  int k = 0;
  int n = ndigits > 0 ? gen_digits(x, digit_mode::significant, std::min(ndigits, max_digits), d, &k)
                      : gen_digits(x, digit_mode::shortest, 0, d, &k);
  if (k <= -4 || k > n + 5) {
    *p++ = d[0];
    if (n > 1) {
      *p++ = '.';
      std::memcpy(p, d + 1, n - 1);
      p += n - 1;
    }
    *p++ = 'e';
    p = put_exponent(p, k - 1);
  } else if (k > 0) {
    if (n > k) {
      std::memcpy(p, d, k);
      p += k;
      *p++ = '.';
      std::memcpy(p, d + k, n - k);
      p += n - k;
    } else {
      std::memcpy(p, d, n);
      p += n;
      std::memset(p, '0', k - n);
      p += k - n;
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    std::memset(p, '0', -k);
    p += -k;
    std::memcpy(p, d, n);
    p += n;
  }
  *p = '\0';
  return static_cast<int>(p - buf);
}
