// num_to_text and text_to_num: the solution-file layout, round trips, and
// correct rounding on the way in.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "solvers/output/fmt.h"

namespace {

// Zero digits asks for the shortest text that reads back as the same double. The 32 bytes hold the
// longest text and its terminator, and the returned length leaves the terminator out.
std::string text(double x, int ndigits = 0) {
  char buf[32];
  int n = num_to_text(buf, x, ndigits);
  EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
  return buf;
}

// Comparing bit patterns tells -0.0 from 0.0, which == does not.
std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double from_bits(std::uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Plain layout is used while the point stands at most five places past the last kept digit.
// 1234567 cut to 2 digits has its point after 7 places, so it gives 1200000; 12345678 has it after
// 8, so it gives 1.2e+07. Unlike "%.g", a single digit follows the same rule, so 1e5 is written
// out, and negative zero loses its sign.
TEST(NumToText, Layout) {
  struct {
    double x;
    int nd;
    const char* want;
  } cases[] = {
      {1e5, 0, "100000"},
      {1e6, 0, "1e+06"},
      {12300000, 0, "12300000"},
      {1.23e12, 0, "1.23e+12"},
      {-0.0, 0, "0"},
      {0.0, 5, "0"},
      {0.0001, 0, "0.0001"},
      {0.00001, 0, "1e-05"},
      {0.5, 0, "0.5"},
      {0.0012, 0, "0.0012"},
      {123, 0, "123"},
      {12.5, 0, "12.5"},
      {-12.5, 0, "-12.5"},
      {1200000, 0, "1200000"},
      {1.25e-7, 0, "1.25e-07"},
      {3e100, 0, "3e+100"},
      {-2.5e-300, 0, "-2.5e-300"},
      {inf, 0, "Infinity"},
      {-inf, 3, "-Infinity"},
      {nan, 0, "NaN"},
      {std::copysign(nan, -1.0), 0, "-NaN"},
      {DBL_MAX, 0, "1.7976931348623157e+308"},
      {DBL_TRUE_MIN, 0, "5e-324"},
      {0.1 + 0.2, 0, "0.30000000000000004"},
      {1.0 / 3, 5, "0.33333"},
      {2.0 / 3, 3, "0.667"},
      {0.5, 3, "0.5"},
      {123456, 2, "120000"},
      {999.96, 4, "1000"},
      {-999.96, 4, "-1000"},
      {1234567, 2, "1200000"},
      {12345678, 2, "1.2e+07"},
      {0.1, 17, "0.10000000000000001"},
      {0.1, 100, "0.100000000000000005551115"},  // 24 digits: all that fit
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.x, c.nd), c.want) << c.x << " ndigits " << c.nd;
}

TEST(NumToText, LongestTextsFitTheBuffer) {
  // The worst case is a sign, 24 digits, a point and "e-300": 1 + 24 + 1 + 5 = 31 characters.
  for (double x : {-1.2345678901234567e-300, -1.2345678901234567e-3, -1.2345678901234567e+300,
                   -DBL_TRUE_MIN, -DBL_MIN, -DBL_MAX, -123456789012345678.0}) {
    for (int nd : {0, 17, 24, 25, 1000}) {
      char buf[64];
      std::memset(buf, '#', sizeof buf);
      int n = num_to_text(buf, x, nd);
      EXPECT_LE(n, 31) << x << " " << nd;
      // The buffer is larger than needed, so a write just past byte 31 shows up here and does no
      // harm.
      EXPECT_EQ(buf[32], '#');
    }
  }
}

TEST(NumToText, DigitLimitMatchesCorrectRounding) {
  std::mt19937_64 rng(7);
  // Zero has no significant digits to compare, and infinities and NaNs have none at all.
  for (int i = 0; i < 50000; ++i) {
    double x = from_bits(rng());
    if (!std::isfinite(x) || x == 0) continue;
    int nd = 1 + static_cast<int>(rng() % 17);
    // The C library's digits with the trailing zeros dropped.
    char e[64];
    // One digit stands before the point, so nd - 1 decimals make nd significant digits.
    std::snprintf(e, sizeof e, "%.*e", nd - 1, x);
    std::string want;
    // The loop needs no end-of-string test, because a finite value printed with "%e" contains an
    // 'e'.
    for (const char* p = e; *p != 'e'; ++p) {
      if (*p >= '0' && *p <= '9') want += *p;
    }
    while (want.size() > 1 && want.back() == '0') want.pop_back();
    std::string got;
    for (char c : text(x, nd)) {
      if (c == 'e') break;
      if (c >= '0' && c <= '9') got += c;
    }
    // Plain layout adds zeros that are not significant, as in 0.0012 or 120000; both reduce to 12
    // here.
    got.erase(0, got.find_first_not_of('0'));
    got.erase(got.find_last_not_of('0') + 1);
    ASSERT_EQ(got, want) << e << " ndigits " << nd;
    ASSERT_EQ(text_to_num(text(x, nd).c_str(), nullptr), std::strtod(e, nullptr)) << e;
  }
}

TEST(NumToText, ShortestTextReadsBackBitIdentical) {
  std::mt19937_64 rng(11);
  auto check = [](double x) {
    std::string s = text(x);
    char* end;
    double y = text_to_num(s.c_str(), &end);
    // A NaN never equals itself and its text carries no payload, so only the sign is compared.
    if (std::isnan(x)) {
      ASSERT_TRUE(std::isnan(y)) << s;
      ASSERT_EQ(std::signbit(x), std::signbit(y)) << s;
    } else if (x == 0) {
      // num_to_text writes -0.0 as "0", so the sign of zero is lost and a bit comparison would
      // fail.
      ASSERT_EQ(y, 0.0);
    } else {
      ASSERT_EQ(bits(y), bits(x)) << s;
    }
    ASSERT_EQ(*end, '\0') << s;
    // The shortest form of the formatted output reads back as well.
    char g[64];
    fmt_snprint(g, sizeof g, "%.g", x);
    double z = text_to_num(g, &end);
    if (!std::isnan(x)) {
      // The bits of zero can be compared here because "%.g" keeps the sign and writes "-0".
      ASSERT_EQ(bits(z), bits(x)) << g;
    }
    ASSERT_EQ(*end, '\0') << g;
  };
  // Edges of the format: smallest and largest denormal, smallest normal, largest finite value, 1
  // and its neighbours, infinities, NaNs, and 2^53 with the value below it.
  for (std::uint64_t b :
       {0x0000000000000001ull, 0x000fffffffffffffull, 0x0010000000000000ull, 0x7fefffffffffffffull,
        0x3ff0000000000000ull, 0x3fefffffffffffffull, 0x3ff0000000000001ull, 0x8000000000000001ull,
        0x7ff0000000000000ull, 0xfff0000000000000ull, 0x7ff8000000000000ull, 0xfff8000000000000ull,
        0x4340000000000000ull, 0x433fffffffffffffull, 0x44b52d02c7e14af6ull}) {
    check(from_bits(b));
  }
  // Below a power of two the doubles lie half as far apart as above it, so the shortest digits
  // have less room on one side.
  for (int e = -1074; e <= 1023; ++e) {
    check(std::ldexp(1.0, e));
    check(std::nextafter(std::ldexp(1.0, e), 0.0));
  }
  for (int i = 0; i < 200000; ++i) {
    check(from_bits(rng()));
    // The ASSERTs return from the lambda only, so the loop has to look for a failure itself.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

struct Read {
  const char* s;
  double want;
  int used;  // characters consumed
};

void expect_reads(const Read& r) {
  char* end = nullptr;
  double v = text_to_num(r.s, &end);
  // When no number is found, the end pointer must be back at the start, before skipped blanks and
  // a sign.
  EXPECT_EQ(end - r.s, r.used) << '"' << r.s << '"';
  if (std::isnan(r.want)) {
    EXPECT_TRUE(std::isnan(v)) << r.s;
    EXPECT_EQ(std::signbit(v), std::signbit(r.want)) << r.s;
  } else {
    EXPECT_EQ(bits(v), bits(r.want)) << '"' << r.s << "\" gave " << v;
  }
}

// Only the longest valid prefix is consumed: "1e+" has no exponent digits, so it ends after the 1,
// and "nan(12" lacks its closing bracket, so it ends after "nan". Hexadecimal is not read, so
// "0x10" gives 0 and stops at the x. Leading blanks count as used: 6 blanks and "12.5" make 10.
TEST(TextToNum, FormsAndEndPosition) {
  const Read cases[] = {
      {" \t\n\v\f\r12.5xyz", 12.5, 10},
      {"+1.5", 1.5, 4},
      {"-1.5", -1.5, 4},
      {"+-1", 0.0, 0},
      {"--1", 0.0, 0},
      {"-", 0.0, 0},
      {"", 0.0, 0},
      {"  ", 0.0, 0},
      {".", 0.0, 0},
      {"-.e5", 0.0, 0},
      {"e5", 0.0, 0},
      {".5", 0.5, 2},
      {"5.", 5.0, 2},
      {"1e", 1.0, 1},
      {"1e+", 1.0, 1},
      {"1e-2", 0.01, 4},
      {"1E2x", 100.0, 3},
      {"007", 7.0, 3},
      {"0x10", 0.0, 1},
      {"-0", -0.0, 2},
      {"1,5", 1.0, 1},
      {"inf", inf, 3},
      {"INF", inf, 3},
      {"-Infinity", -inf, 9},
      {"iNfInItYz", inf, 8},
      {"infinit", inf, 3},
      {"+inf", inf, 4},
      {"in", 0.0, 0},
      {"nan", nan, 3},
      {"NaN(123abc_)x", nan, 12},
      {"nan()", nan, 5},
      {"nan(12", nan, 3},
      {"nan(1 2)", nan, 3},
      {"-nan", std::copysign(nan, -1.0), 4},
      {"nanx", nan, 3},
  };
  for (const Read& r : cases) expect_reads(r);
  EXPECT_EQ(text_to_num("42", nullptr), 42.0);
}

// The range must be judged on digits and exponent together: 100000000000e-330 is 1e-319 and still
// a denormal, though 1e-330 alone would be zero. Zero digits give zero whatever the exponent, and
// an underflow keeps its sign.
TEST(TextToNum, RangeLimits) {
  const Read cases[] = {
      {"1e309", inf, 5},
      {"-1e309", -inf, 6},
      {"1.8e308", inf, 7},
      {"1.7976931348623157e308", DBL_MAX, 22},
      {"1.7976931348623158e308", DBL_MAX, 22},  // below the halfway point to 2^1024
      {"1.7976931348623159e308", inf, 22},
      {"1e99999999999999999999", inf, 22},
      {"0e99999999999999999999", 0.0, 22},
      {"0.000e99999", 0.0, 11},
      {"1e-99999999999", 0.0, 14},
      {"-1e-400", -0.0, 7},
      {"4.9406564584124654e-324", DBL_TRUE_MIN, 23},
      {"2.4703282292062327e-324", 0.0, 23},  // just below half of the smallest denormal
      {"2.4703282292062328e-324", DBL_TRUE_MIN, 23},
      {"2.2250738585072011e-308", from_bits(0x000fffffffffffffull), 23},
      {"2.2250738585072014e-308", DBL_MIN, 23},
      {"0.0000000001e-320", 0.0, 17},
      {"0.00000000001e-300", 1e-311, 18},
      {"100000000000e-330", 1e-319, 17},
  };
  for (const Read& r : cases) expect_reads(r);
}

// Halfway points between neighbouring doubles are exact in long double; the
// C library prints them exactly. Ties go to the even neighbour, a hair more
// to the upper one, a hair less to the lower.
TEST(TextToNum, HalfwayCases) {
  std::mt19937_64 rng(3);
  auto check_between = [](double a) {
    double b = std::nextafter(a, inf);
    // Above DBL_MAX the next double is infinity, so 2^1024 stands in as the upper neighbour to
    // keep the midpoint finite. The sum needs a long double wider than double.
    long double h =
        (static_cast<long double>(a) + (std::isinf(b) ? std::ldexp(1.0L, 1024) : b)) / 2;
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100Le", h);
    std::string s = exact;
    std::size_t e = s.find('e');
    std::size_t last = s.find_last_not_of('0', e - 1);
    // For a = 2^53 the midpoint to the next double gives mant "9.007199254740993" and ex "e+15".
    // The tie must read as a, since its last bit is 0; with "000001" added it must read as b, and
    // "9.0071992547409929999" as a again.
    std::string mant = s.substr(0, last + 1), ex = s.substr(e);
    // An even neighbour has its lowest bit clear. DBL_MAX has it set, so its tie goes to infinity.
    double even = (bits(a) & 1) ? b : a;
    if (std::isinf(b) && !(bits(a) & 1)) even = a;
    ASSERT_EQ(bits(text_to_num((mant + ex).c_str(), nullptr)), bits(even)) << mant << ex;
    ASSERT_EQ(bits(text_to_num((mant + "000001" + ex).c_str(), nullptr)), bits(b)) << mant << ex;
    std::string below = mant;
    std::size_t i = below.size() - 1;  // mant ends in a nonzero digit: lower it
    below[i] = static_cast<char>(below[i] - 1);
    below += "9999";
    ASSERT_EQ(bits(text_to_num((below + ex).c_str(), nullptr)), bits(a)) << below << ex;
  };
  for (double a :
       {0.0, DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN, 1.0, 9007199254740992.0, DBL_MAX}) {
    check_between(a);
  }
  for (int i = 0; i < 3000; ++i) {
    // The shift clears the sign bit, so a is never negative and nextafter moves to the larger
    // magnitude.
    double a = from_bits(rng() >> 1);
    if (!std::isfinite(a)) continue;
    check_between(a);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(TextToNum, AgreesWithCorrectlyRoundedLibrary) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 100000; ++i) {
    std::string s;
    // Every tenth text may have up to 800 digits, far more than a double can hold, so digits
    // beyond its precision must still count in the rounding.
    int ndig = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 800 : 30));
    // When point equals ndig the loop never reaches it and the text has no decimal point.
    int point = static_cast<int>(rng() % (ndig + 1));
    if (rng() % 2) s += '-';
    for (int d = 0; d < ndig; ++d) {
      if (d == point) s += '.';
      s += static_cast<char>('0' + rng() % 10);
    }
    // Exponents run from -345 to 334, so that underflow and overflow occur as well as ordinary
    // values.
    s += 'e' + std::to_string(static_cast<int>(rng() % 680) - 345);
    char* e1;
    char* e2;
    double want = std::strtod(s.c_str(), &e1);
    double got = text_to_num(s.c_str(), &e2);
    ASSERT_EQ(bits(got), bits(want)) << s;
    ASSERT_EQ(e2, e1) << s;
  }
}

}  // namespace
