// Destinations of the formatted-output family: the snprint contract, texts
// longer than one 4096-byte chunk, and streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "solvers/output/fmt.h"

// The cases pass values and formats on purpose that a compiler flags.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wformat-security"
#endif

namespace {

std::string read_all(std::FILE* f) {
  // A stream that was just written needs a positioning call before it may be read; this one also
  // flushes the pending text and goes back to the start.
  std::rewind(f);
  std::string s;
  char buf[1024];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

// The return value is the length of the whole text, whatever was stored. A size of 4 stores "123"
// and the terminator but still returns 5, so a caller can detect a cut text by comparing the
// result with the size.
TEST(FmtSink, SnprintStoresWhatFitsAndReturnsFullLength) {
  char buf[8] = "xxxxxxx";
  EXPECT_EQ(fmt_snprint(nullptr, 0, "%d", 12345), 5);
  EXPECT_EQ(fmt_snprint(nullptr, 100, "%d", 12345), 5);  // null buffer: nothing stored
  EXPECT_EQ(fmt_snprint(buf, 0, "%d", 12345), 5);
  EXPECT_STREQ(buf, "xxxxxxx");
  EXPECT_EQ(fmt_snprint(buf, 1, "%d", 12345), 5);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(buf[1], 'x');
  EXPECT_EQ(fmt_snprint(buf, 4, "%d", 12345), 5);
  EXPECT_STREQ(buf, "123");
  EXPECT_EQ(fmt_snprint(buf, 6, "%d", 12345), 5);
  EXPECT_STREQ(buf, "12345");
  const char* empty = "";
  EXPECT_EQ(fmt_snprint(buf, sizeof buf, empty), 0);
  EXPECT_STREQ(buf, "");
}

TEST(FmtSink, TextsAcrossChunkBoundaries) {
  for (int len : {4095, 4096, 4097, 8192, 10000, 50001}) {
    std::string body(len - 2, 'a');
    // Varying letters make a dropped, repeated or swapped chunk visible; a run of equal letters
    // would only show a wrong length.
    for (int i = 0; i < len - 2; i += 7) body[i] = static_cast<char>('a' + i % 26);
    std::string want = "<" + body + ">";

    std::string s(len + 1, '#');
    EXPECT_EQ(fmt_sprint(s.data(), "<%s>", body.c_str()), len);
    EXPECT_EQ(s.substr(0, len), want);
    EXPECT_EQ(s[len], '\0');

    // The lengths up to 4097 fit whole; the longer ones are cut to 4999 characters, which lies
    // inside the second chunk.
    std::string cut(5000, '#');
    EXPECT_EQ(fmt_snprint(cut.data(), cut.size(), "<%s>", body.c_str()), len);
    EXPECT_EQ(std::string(cut.c_str()), want.substr(0, std::min<std::size_t>(len, cut.size() - 1)));

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fmt_fprint(f, "<%s>", body.c_str()), len);
    EXPECT_EQ(read_all(f), want);
    std::fclose(f);
  }
}

TEST(FmtSink, WidePadding) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // Each padded field is 9000 wide and each bar adds one: 9000 + 1 + 9000 + 1 = 18002. The padding
  // alone is longer than two chunks.
  EXPECT_EQ(fmt_fprint(f, "%*d|%-9000s|", 9000, 7, "x"), 18002);
  std::string got = read_all(f);
  EXPECT_EQ(got, std::string(8999, ' ') + "7|x" + std::string(8999, ' ') + "|");
  std::fclose(f);
}

}  // namespace
