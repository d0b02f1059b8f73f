// The formatted-output family against a table of known texts, including the
// library's own conversions where it departs from the C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "solvers/output/fmt.h"

// The cases pass values and formats on purpose that a compiler flags.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wformat"
#endif

namespace {

// Formats twice: a pass with no buffer measures the length, then a second fills a string of
// exactly that size plus the terminator. The first pass uses up ap, so the second needs its own
// copy, taken beforehand.
std::string vrender(const char* fmt, std::va_list ap) {
  std::va_list again;
  va_copy(again, ap);
  int n = fmt_vsnprint(nullptr, 0, fmt, ap);
  // The '#' fill lets the check on s[n] show that the terminator was really written.
  std::string s(static_cast<std::size_t>(n) + 1, '#');
  int m = fmt_vsnprint(s.data(), s.size(), fmt, again);
  va_end(again);
  EXPECT_EQ(n, m) << fmt;
  EXPECT_EQ(s[n], '\0') << fmt;
  s.resize(n);
  return s;
}

// The format check covers calls through this function, so a wrong argument type in a CASE can be
// reported at compile time; render_raw has no such check.
std::string render(const char* fmt, ...) FMT_CHECK(1, 2);
std::string render(const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  std::string s = vrender(fmt, ap);
  va_end(ap);
  return s;
}

// For formats the compiler's printf check rejects on purpose.
std::string render_raw(const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  std::string s = vrender(fmt, ap);
  va_end(ap);
  return s;
}

// Holds an already formatted text. The line is kept because a failure inside check would otherwise
// point at the same loop for each case.
struct Case {
  std::string got;
  const char* want;
  int line;
};
// A macro rather than a function, so that __LINE__ is the line of the case itself.
#define CASE(want, ...) \
  Case { render(__VA_ARGS__), want, __LINE__ }
#define RAW(want, ...) \
  Case { render_raw(__VA_ARGS__), want, __LINE__ }

// EXPECT rather than ASSERT, so one run reports all the wrong cases of a table.
void check(const std::initializer_list<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << "line " << c.line;
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(FmtTable, ShortestG) {
  check({
      CASE("0.1", "%.g", 0.1),
      CASE("0.3333333333333333", "%.g", 1.0 / 3),
      CASE("1e+21", "%.g", 1e21),
      CASE("123456789012", "%.g", 123456789012.0),
      CASE("1e+05", "%.g", 100000.0),
      CASE("10000", "%.g", 10000.0),
      CASE("123000", "%.g", 123000.0),
      CASE("12300000", "%.g", 1.23e7),
      CASE("1.23e+08", "%.g", 1.23e8),  // k = 9 > 3 + 5
      CASE("0.0001", "%.g", 0.0001),
      CASE("1e-05", "%.g", 0.00001),
      CASE("0.30000000000000004", "%.g", 0.1 + 0.2),
      CASE("0", "%.g", 0.0),
      CASE("-0", "%.g", -0.0),
      CASE("-2.5", "%.g", -2.5),
      CASE("1.7976931348623157e+308", "%.g", std::numeric_limits<double>::max()),
      CASE("5e-324", "%.g", std::numeric_limits<double>::denorm_min()),
      CASE("1E+05", "%.G", 100000.0),
      CASE("1e+05", "%.0g", 100000.0),
      CASE("1e+05", "%.*g", 0, 100000.0),
      CASE("100000.", "%#.g", 100000.0),  // one digit with "#": the limit is n + 5
      CASE("1.e+06", "%#.g", 1e6),
      CASE("   0.1|", "%6.g|", 0.1),
      CASE("0.1   |", "%-6.g|", 0.1),
      CASE("+0000.1", "%+07.g", 0.1),
  });
}

// Rounding can add a digit, and the layout must follow: 9.9999995 at six digits becomes 10.0000,
// which "%g" prints as 10. For "%a" the zero fill goes between "0x" and the first digit.
TEST(FmtTable, FloatsWithPrecision) {
  check({
      CASE("0.000000e+00", "%e", 0.0),    CASE("1.234568E+04", "%E", 12345.678),
      CASE("5e+00", "%.0e", 5.0),         CASE("5.e+00", "%#.0e", 5.0),
      CASE("1.000000e+100", "%e", 1e100), CASE("3.141593", "%f", 3.14159265),
      CASE("0.12", "%.2f", 0.125),  // ties go to even on the exact binary value
      CASE("0.13", "%.2f", 0.1251),       CASE("10.000", "%.3f", 9.9996),
      CASE("-0.00", "%.2f", -0.001),      CASE("1.", "%#.0f", 1.0),
      CASE("100000", "%g", 100000.0),     CASE("1e+06", "%g", 1e6),
      CASE("0.0001", "%g", 0.0001),       CASE("1e-05", "%g", 0.00001),
      CASE("10", "%g", 9.9999995),        CASE("1.00000", "%#g", 1.0),
      CASE("0.333", "%.3g", 1.0 / 3),     CASE("0x1p+0", "%a", 1.0),
      CASE("0X1.FFP+7", "%A", 255.5),     CASE("0x1.p+0", "%#a", 1.0),
      CASE("0x1.0p+0", "%.1a", 1.0),      CASE("0x0001p+0", "%09a", 1.0),
      CASE("-0x1.8p+1", "%a", -3.0),
  });
}

// These texts differ from the C library's "inf" and "nan", so they are tested here and not against
// snprintf. The sign of a NaN comes from its sign bit, which copysign sets.
TEST(FmtTable, InfinityAndNaN) {
  check({
      CASE("Infinity", "%g", inf),
      CASE("-Infinity", "%.g", -inf),
      CASE("-Infinity", "%e", -inf),
      CASE("+Infinity", "%+f", inf),
      CASE("  Infinity", "%010g", inf),  // no zero fill
      CASE("Infinity  |", "%-10G|", inf),
      CASE("NaN", "%f", nan),
      CASE("-NaN", "%g", std::copysign(nan, -1.0)),
      CASE("NaN", "%a", nan),
  });
}

// "%hd" keeps the low 16 bits, so 65537 prints as 1. A negative star width aligns left, and a
// negative star precision counts as absent, so "%.*s" with -2 prints the whole string. Precision
// also cuts the text that stands for a null string.
TEST(FmtTable, IntegersStringsAndOthers) {
  std::int64_t big = std::numeric_limits<std::int64_t>::min();
  check({
      CASE("42", "%d", 42),
      CASE("1", "%hd", 65537),
      CASE("65535", "%hu", 65535),
      CASE("-9223372036854775808", "%ld", static_cast<long>(big)),
      CASE("-9223372036854775808", "%lld", static_cast<long long>(big)),
      CASE("-9223372036854775808", "%zd", static_cast<std::ptrdiff_t>(big)),
      CASE("18446744073709551615", "%zu", SIZE_MAX),
      CASE("ffffffffffffffff", "%zx", SIZE_MAX),
      CASE("42   |", "%*d|", -5, 42),
      CASE("   42|", "%*d|", 5, 42),
      CASE("42", "%.*d", -1, 42),
      CASE("00042", "%.*d", 5, 42),
      CASE("", "%.0d", 0),
      CASE("0", "%#.0o", 0),
      CASE("A  |", "%-3c|", 'A'),
      CASE("  A", "%3c", 'A'),
      RAW("<NULL>", "%s", static_cast<const char*>(nullptr)),
      RAW("<NU", "%.3s", static_cast<const char*>(nullptr)),
      CASE("abc", "%.3s", "abcdef"),
      CASE("   abc|abc   |", "%6s|%-6s|", "abc", "abc"),
      CASE("ab", "%.*s", 2, "abcdef"),
      CASE("abcdef", "%.*s", -2, "abcdef"),
      CASE("0x1234", "%p", reinterpret_cast<void*>(0x1234)),
      CASE("100%", "%d%%", 100),
      CASE("3.0 1", "%.1f %d", 3.0, 1),
  });
}

// An unknown conversion is copied from its percent sign on and takes no argument: in "%y%d" the 5
// is still there for "%d".
TEST(FmtTable, NotConversionsAreCopied) {
  check({
      RAW("%5k", "%5k"), RAW("%-#08.3k|", "%-#08.3k|"), RAW("%y5", "%y%d", 5), RAW("abc%", "abc%"),
      RAW("%l", "%l"), RAW("%.2", "%.2"),
      RAW("%Lf", "%Lf"),  // long double is not supported: copied
  });
}

// The limit counts decimals for e and f but digits in total for d, hence 414 zeros before the 7.
TEST(FmtTable, PrecisionIsCutAt415) {
  std::string s = render("%.500f", 1.0);
  EXPECT_EQ(s, "1." + std::string(415, '0'));
  EXPECT_EQ(render("%.*e", 1000, 1.0), "1." + std::string(415, '0') + "e+00");
  EXPECT_EQ(render("%.415d", 7), std::string(414, '0') + "7");
  EXPECT_EQ(render("%.600d", 7), std::string(414, '0') + "7");
  // The largest double in full, with all decimals: exact digits, nothing lost.
  char want[1000];
  // The C library's text serves as the expected value; with its sign it has 726 characters and
  // fits the buffer.
  std::snprintf(want, sizeof want, "%.415f", -std::numeric_limits<double>::max());
  EXPECT_EQ(render("%.415f", -std::numeric_limits<double>::max()), want);
}

// The running lengths are 3 after "abc", 8 after the five-wide number and 9 after the bar. Each
// pointer has the type its length modifier names. vrender formats twice, so the counts are stored
// in both passes and must come out the same.
TEST(FmtTable, CountStoresTheLengthSoFar) {
  int i = -1;
  short h = -1;
  long l = -1;
  std::int64_t z = -1;
  EXPECT_EQ(render("abc%n%5d%hn|%ln%zn", &i, 1, &h, &l, &z), "abc    1|");
  EXPECT_EQ(i, 3);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(l, 9);
  EXPECT_EQ(z, 9);
}

}  // namespace
