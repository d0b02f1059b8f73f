/*
 * Checks header_scan, which stores numbers from a line under a scanf-like format and returns how
 * many it stored, and text_to_int, which also hands back where it stopped. Targets that a scan did
 * not reach must keep their old value.
 */
#include "solvers/reader/scan.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct int_case {
  const char* line;
  const char* fmt;
  int want_n;
  int a, b;
};

TEST(HeaderScan, IntegerLines) {
  const int_case cases[] = {
      {" 3 4", " %d %d", 2, 3, 4},
      {" 3 4\t# comment", " %d %d", 2, 3, 4},
      {" 3", " %d %d", 1, 3, -7},
      {"", " %d %d", 0, -7, -7},
      {"   ", " %d %d", 0, -7, -7},
      {" +5 -6", " %d %d", 2, 5, -6},
      {" x 4", " %d %d", 0, -7, -7},
      {" 3x 4", " %d %d", 1, 3, -7},  // 'x' is not a blank
      {" 3,4", " %d,%d", 2, 3, 4},
      {" 3;4", " %d,%d", 1, 3, -7},
      {"\x01\x1f 9", " %d", 1, 9, -7},
      {" 99999999999", " %d", 1, 2147483647, -7},
      {" -99999999999", " %d", 1, -2147483647 - 1, -7},
      {" 5 6", " %ld %ld", 2, 5, 6},
  };
  for (const auto& c : cases) {
    // -7 marks a target that was not written: " 3;4" under " %d,%d" stores 3, fails at the comma
    // and leaves b at -7.
    int a = -7, b = -7;
    EXPECT_EQ(header_scan(c.line, c.fmt, &a, &b), c.want_n) << c.line;
    EXPECT_EQ(a, c.a) << c.line;
    EXPECT_EQ(b, c.b) << c.line;
  }
}

TEST(HeaderScan, SixtyFourBitCounts) {
  std::int64_t a = -7, b = -7;
  EXPECT_EQ(header_scan(" 3000000000 -4", " %zd %zd", &a, &b), 2);
  EXPECT_EQ(a, 3000000000LL);
  EXPECT_EQ(b, -4);
  // No plus sign and no leading white space inside the conversion.
  a = b = -7;
  EXPECT_EQ(header_scan(" 1 +2", " %D %D", &a, &b), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -7);
  EXPECT_EQ(header_scan(" -", " %zd", &a), 0);
}

TEST(TextToInt, EndPosition) {
  const char* e;
  const char* s = "  -12abc";
  EXPECT_EQ(text_to_int(s, &e), -12);
  EXPECT_EQ(e, s + 5);
  s = " - 1";
  EXPECT_EQ(text_to_int(s, &e), 0);
  // A sign without a digit right after it is no number, so the end is the start of the text,
  // before the blank.
  EXPECT_EQ(e, s);
}

}  // namespace
