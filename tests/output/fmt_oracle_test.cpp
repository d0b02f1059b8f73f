// Where the family means the same as the C library's snprintf (integers,
// and floats with an explicit nonzero precision), the two must agree on every
// combination of flags, width, precision and length.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "solvers/output/fmt.h"

namespace {

// Formats are built at run time, so neither call is checked by the compiler.
template <typename... Args>
void expect_same(const std::string& fmt, Args... args) {
  // The longest text compared is "%.415f" of -DBL_MAX or its like: a sign, 309 digits, the point
  // and 415 decimals, 726 characters, so neither side is cut short.
  char want[1200], got[1200];
  int wn = std::snprintf(want, sizeof want, fmt.c_str(), args...);
  int gn = fmt_snprint(got, sizeof got, fmt.c_str(), args...);
  // A failed ASSERT leaves only this helper, so the callers' loops test HasFatalFailure to stop at
  // the first mismatch.
  ASSERT_EQ(std::string(got), std::string(want)) << "format \"" << fmt << "\"";
  ASSERT_EQ(gn, wn) << "format \"" << fmt << "\"";
}

std::vector<std::string> flag_sets() {
  std::vector<std::string> out;
  const char flags[] = "-+ #0";
  // Each of the five bits of m switches one flag on: m = 0 gives no flags, m = 17 (bits 0 and 4)
  // gives "-0".
  for (int m = 0; m < 32; ++m) {
    std::string s;
    for (int b = 0; b < 5; ++b) {
      if (m & (1 << b)) s += flags[b];
    }
    out.push_back(s);
  }
  return out;
}

TEST(FmtOracle, IntegerConversions) {
  const char* widths[] = {"", "1", "8", "*"};
  const char* precs[] = {"", ".", ".0", ".3", ".12", ".*"};
  const long long values[] = {0, 1, -1, 7, 255, 123456, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN};
  for (const std::string& flags : flag_sets()) {
    for (const char* w : widths) {
      for (const char* p : precs) {
        for (const char* len : {"", "h", "l", "ll", "z"}) {
          for (char conv : std::string("diuoxX")) {
            std::string fmt = "[%" + flags + w + p + len + conv + "]";
            bool wstar = *w == '*', pstar = std::strchr(p, '*') != nullptr;
            for (long long v : values) {
              // The star arguments come first: 9 and -9 for the width, 5 and -3 for the precision.
              for (int star : {0, 1}) {
                // A negative star width means the "-" flag with width 9, and a negative star
                // precision counts as none given.
                int sw = star ? -9 : 9, sp = star ? -3 : 5;
                auto run = [&](auto arg) {
                  if (wstar && pstar)
                    expect_same(fmt, sw, sp, arg);
                  else if (wstar)
                    expect_same(fmt, sw, arg);
                  else if (pstar)
                    expect_same(fmt, sp, arg);
                  else
                    expect_same(fmt, arg);
                };
                // The argument must have the type the length names, or the variadic call is
                // undefined. An "h" value still travels as int and is narrowed by the conversion:
                // 123456 prints as -7616 with "%hd".
                if (*len == '\0' || *len == 'h')
                  run(static_cast<int>(v));
                else if (*len == 'z')
                  run(static_cast<std::int64_t>(v));
                else if (len[1] == 'l')
                  run(v);
                else
                  run(static_cast<long>(v));
                if (::testing::Test::HasFatalFailure()) return;
                // Without a star the second pass would repeat the same call.
                if (!wstar && !pstar) break;
              }
            }
          }
        }
      }
    }
  }
  for (int c : std::initializer_list<int>{'a', ' ', '~'}) {
    expect_same("%c|%5c|%-5c|%05c", c, c, c, c);
  }
}

const double special[] = {0.0,     -0.0,         1.0,  -1.0,        0.5,  1.5,      2.5,
                          0.125,   9.9999995,    1e-5, 123456789.0, 1e21, 1e300,    DBL_MAX,
                          DBL_MIN, DBL_TRUE_MIN, 0.1,  1.0 / 3,     1e15, 99999.95, 0.000123456,
                          5e-300,  0.5e-4,       9.5,  0.95,        2.675};

TEST(FmtOracle, FloatConversionsWithPrecision) {
  const char* widths[] = {"", "1", "12", "30"};
  // An empty precision means the usual six digits. A bare "." is left out because "%.g" gives the
  // shortest text here, unlike in the C library.
  const char* precs[] = {"", ".1", ".3", ".10", ".17", ".40"};
  for (const std::string& flags : flag_sets()) {
    for (const char* w : widths) {
      for (const char* p : precs) {
        for (char conv : std::string("eEfgGaA")) {
          std::string fmt = "[%" + flags + w + p + conv + "]";
          for (double x : special) {
            expect_same(fmt, x);
            if (::testing::Test::HasFatalFailure()) return;
          }
        }
      }
    }
  }
  for (double x : special) {
    // Zero precision is compared for e, f and a only, since "%.0g" also asks for the shortest
    // text.
    for (const char* fmt :
         {"%.0e", "%.0f", "%#.0e", "%#.0f", "%.415e", "%.415f", "%.0a", "%.13a", "%.20a"}) {
      expect_same(fmt, x);
    }
  }
}

TEST(FmtOracle, RandomDoublesWithPrecision) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    // Raw bit patterns mostly have extreme exponents, so odd rounds use a 53-bit integer scaled by
    // 2^-90 to 2^29, which brings in everyday magnitudes.
    if (i % 2) x = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 90);
    int p = static_cast<int>(rng() % 25);
    expect_same("%.*e|%.*f", p, x, p % 20, x);
    // The g conversions get p + 1, from 1 to 25, to stay off precision zero.
    expect_same("%.*g|%#.*G", p + 1, x, p + 1, x);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
