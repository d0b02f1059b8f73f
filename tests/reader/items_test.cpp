/*
 * Checks how items are converted from a problem file's segments, in text and in the 4-byte and
 * 8-byte binary encodings. Cases open an item_file on a short string, take a letter with
 * read_letter and pass the rest to read_items through convert, which turns count and values into
 * one comparable string. The stream state keeps the line number, so the order of calls matters:
 * the first item call after a letter stays on the letter's line, and later ones move on. Inputs
 * that end the process run in a child, whose status and output are compared. The last test holds
 * the body line reader against read_items_text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/child.h"
#include "reader/support/item_file.h"
#include "solvers/reader/body_lines.h"
#include "solvers/reader/item_format.h"

namespace {

// Calls read_items with one destination per directive of fmt and prints the
// count and what was converted, e.g. "2: 3 1.5".
std::string convert(item_file& t, const char* fmt) {
  // Zero-filled so that a directive storing less than a whole int would still print a defined
  // value; "%hd" and "%ld" also go into these ints, and the cases expect negative shorts to arrive
  // sign-extended.
  int ints[4] = {};
  double reals[4] = {};
  char strs[4][200] = {};
  void* dst[4] = {};
  item_kind kinds[4];
  int nd = 0;
  // Walks fmt with the reader's own parser, so kinds[i] is what read_items will see as directive
  // i. At most four destinations exist, and the loop stops there.
  for (item_directive d = next_directive(fmt); d.kind != item_kind::none && nd < 4;
       d = next_directive(d.next), ++nd) {
    kinds[nd] = d.kind;
    dst[nd] = d.kind == item_kind::real     ? static_cast<void*>(&reals[nd])
              : d.kind == item_kind::string ? static_cast<void*>(strs[nd])
                                            : static_cast<void*>(&ints[nd]);
  }
  // Slots past the last directive are passed as null. A format must not hold more than four
  // directives, since no fifth pointer is passed.
  int n = t.k->read_items(&t.rs, fmt, dst[0], dst[1], dst[2], dst[3]);
  std::string out = std::to_string(n) + ":";
  // Only the n converted items are printed, so a conversion that stops early shows up as a smaller
  // count and a shorter list.
  for (int i = 0; i < n; ++i) {
    char buf[64];
    if (kinds[i] == item_kind::string) {
      out += std::string(" [") + strs[i] + "]";
      continue;
    }
    // Seventeen significant digits tell any two doubles apart, which is why 0.1 is expected as
    // 0.10000000000000001.
    if (kinds[i] == item_kind::real)
      std::snprintf(buf, sizeof buf, " %.17g", reals[i]);
    else
      std::snprintf(buf, sizeof buf, " %d", ints[i]);
    out += buf;
  }
  return out;
}

struct text_case {
  const char* input;  // a line with its letter
  const char* fmt;
  const char* want;
};

class TextItems : public testing::TestWithParam<text_case> {};

TEST_P(TextItems, ConvertTheRestOfTheLetterLine) {
  const text_case& c = GetParam();
  item_file t(c.input, encoding::text);
  // Taking the letter first leaves the stream just behind it, where convert has to start; with a
  // wrong letter the conversion would mean nothing, hence ASSERT.
  ASSERT_EQ(read_letter(&t.rs), c.input[0]);
  EXPECT_EQ(convert(t, c.fmt), c.want) << c.input;
}

// A plus sign is refused for integers ("C+3" gives 0) but taken for reals ("n+2" gives 2). An
// unfinished exponent is dropped, so "2.5e" reads as 2.5. 4294967297 is 2^32 + 1 and wraps to 1. A
// string takes the rest of the line, blanks included, and its width counts the terminating null:
// "%5s" keeps four characters of "abcdefg". A format that starts with a plain character converts
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextItems,
    testing::Values(text_case{"C3 comment\n", "%d", "1: 3"}, text_case{"C-0\n", "%d", "1: 0"},
                    text_case{"C+3\n", "%d", "0:"}, text_case{"C3x4\n", "%d %d", "1: 3"},
                    text_case{"C\n", "%d", "0:"}, text_case{"O1   0\n", "%d %d", "2: 1 0"},
                    text_case{"C4294967297\n", "%d", "1: 1"},  // accumulated in 32 bits
                    text_case{"s-7\n", "%hd", "1: -7"}, text_case{"l12\n", "%ld", "1: 12"},
                    text_case{"n1.5e3\n", "%lf", "1: 1500"},
                    text_case{"n-.25\n", "%lf", "1: -0.25"}, text_case{"n+2\n", "%lf", "1: 2"},
                    text_case{"n1e999\n", "%lf", "1: inf"},
                    text_case{"n-Infinity\n", "%lf", "1: -inf"},
                    text_case{"n4.9e-324\n", "%lf", "1: 4.9406564584124654e-324"},
                    text_case{"n0.1\n", "%lf", "1: 0.10000000000000001"},
                    text_case{"n2.5e\n", "%lf", "1: 2.5"}, text_case{"nx\n", "%lf", "0:"},
                    text_case{"G0 1.5\n", "%d %lf", "2: 0 1.5"},
                    text_case{"F0 1 -1 myfunc\n", "%d %d %d %127s", "4: 0 1 -1 [myfunc]"},
                    text_case{"S1 2 two words \n", "%d %d %127s", "3: 1 2 [two words ]"},
                    text_case{"Sabcdefg\n", "%5s", "1: [abcd]"}, text_case{"C3\r\n", "%d", "1: 3"},
                    text_case{"C3\n", "", "0:"}, text_case{"C3\n", "x%d", "0:"}));

TEST(TextItems, CarriageReturnsEndLinesLikeNewlines) {
  // The same four lines with different line ends; the doubled carriage return after "J2 3" must
  // not add a line, and the last input has no final line end.
  for (const char* input :
       {"C1\nJ2 3\n4 5.5\nr\n", "C1\rJ2 3\r\r4 5.5\r\nr\n", "C1\r\nJ2 3\r\n4 5.5\r\nr"}) {
    item_file t(input, encoding::text);
    read_letter(&t.rs);
    EXPECT_EQ(convert(t, "%d"), "1: 1");
    EXPECT_EQ(read_letter(&t.rs), 'J');
    EXPECT_EQ(convert(t, "%d %d"), "2: 2 3");
    EXPECT_EQ(convert(t, "%d %lf"), "2: 4 5.5");
    EXPECT_EQ(read_letter(&t.rs), 'r');
    EXPECT_EQ(t.rs.line_no, 14);
  }
}

TEST(TextItems, LongLineIsCutAndItsRestStartsNoLine) {
  // After the letter the line is "1", 200 blanks and "99". The buffer keeps 79 characters, "1" and
  // 78 blanks, so the second "%d" finds no number.
  std::string input = "C1" + std::string(200, ' ') + "99\nC2\n";
  item_file t(input, encoding::text);
  read_letter(&t.rs);
  EXPECT_EQ(convert(t, "%d %d"), "1: 1");
  EXPECT_EQ(std::strlen(t.rs.line_buf), 79u);
  // The tail with "99" has to be thrown away; otherwise the next letter read would come from it
  // and not from "C2", and the count would pass 12.
  EXPECT_EQ(read_letter(&t.rs), 'C');
  EXPECT_EQ(convert(t, "%d"), "1: 2");
  EXPECT_EQ(t.rs.line_no, 12);
}

// Bytes of one binary item in native order.
template <class T>
std::string raw(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
std::string reversed(T v) {
  // Gives the item in the opposite byte order, as a file from a machine of the other order would
  // hold it; used with reverse set.
  std::string s = raw(v);
  return std::string(s.rbegin(), s.rend());
}

struct binary_case {
  encoding enc;
  bool reverse;
  // A std::string and not a char pointer, because binary items contain null bytes.
  std::string input;  // after the letter
  const char* fmt;
  const char* want;
};

class BinaryItems : public testing::TestWithParam<binary_case> {};

TEST_P(BinaryItems, Convert) {
  const binary_case& c = GetParam();
  item_file t("C" + c.input, c.enc, c.reverse);
  ASSERT_EQ(read_letter(&t.rs), 'C');
  EXPECT_EQ(convert(t, c.fmt), c.want);
}

const auto b4 = encoding::bin4;
const auto b8 = encoding::bin8;

// In bin8 a "%d" item takes eight bytes and keeps the low 32 bits, so 0x100000005 reads as 5,
// while "%ld", "%hd" and string lengths keep their 4, 2 and 4 bytes. A string is a length and then
// its bytes without a null; the length must be above zero and below the width, so "%4s" takes 3
// bytes but refuses 4. An item cut short ends the conversion: four bytes plus one under "%d %d"
// count as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryItems,
    testing::Values(
        binary_case{b4, false, raw<int32_t>(-5) + raw<int32_t>(7), "%d %d", "2: -5 7"},
        binary_case{b8, false, raw<int64_t>(0x100000005) + raw<int32_t>(7), "%d %ld", "2: 5 7"},
        binary_case{b4, false, raw<int16_t>(-2) + raw<int16_t>(9), "%hd %h", "2: -2 9"},
        binary_case{b8, false, raw<int16_t>(300), "%hd", "1: 300"},
        binary_case{b4, false, raw<int32_t>(3) + raw(2.5), "%d %lf", "2: 3 2.5"},
        binary_case{b4, true, std::string("\0\0\0\5", 4), "%d", "1: 5"},
        binary_case{b8, true, reversed<int64_t>(-9) + reversed<int32_t>(4) + reversed(0.1),
                    "%d %ld %lf", "3: -9 4 0.10000000000000001"},
        binary_case{b4, true, reversed<int16_t>(-300), "%hd", "1: -300"},
        binary_case{b4, false, raw<int32_t>(3) + "abc", "%127s", "1: [abc]"},
        binary_case{b8, true, reversed<int32_t>(3) + "abc", "%4s", "1: [abc]"},
        binary_case{b4, false, raw<int32_t>(4) + "abcd", "%4s", "0:"},
        binary_case{b4, false, raw<int32_t>(0), "%127s", "0:"},
        binary_case{b4, false, raw<int32_t>(-1), "%127s", "0:"},
        binary_case{b4, false, raw<int32_t>(1) + "\1", "%d %d", "1: 1"},
        binary_case{b8, false, raw<int32_t>(1), "%d", "0:"},
        binary_case{b4, false, raw<int32_t>(8), "", "0:"}));

// Every item call after the one that follows a letter counts as a line, in
// both encodings.
TEST(Items, LineCountingIsTheSameInBothEncodings) {
  // Holds the same values as the text below: J with 0 and 2, two index and value pairs, then r.
  std::string bin = "J" + raw<int32_t>(0) + raw<int32_t>(2) + raw<int32_t>(1) + raw(1.5) +
                    raw<int32_t>(0) + raw(2.5) + "r";
  for (encoding e : {encoding::text, encoding::bin4}) {
    item_file t(e == encoding::text ? "J0 2\n1 1.5\n0 2.5\nr\n" : bin, e);
    std::vector<long> lines;
    read_letter(&t.rs);
    lines.push_back(t.rs.line_no);
    convert(t, "%d %d");
    lines.push_back(t.rs.line_no);
    EXPECT_EQ(convert(t, "%d %lf"), "2: 1 1.5");
    lines.push_back(t.rs.line_no);
    EXPECT_EQ(convert(t, "%d %lf"), "2: 0 2.5");
    lines.push_back(t.rs.line_no);
    EXPECT_EQ(read_letter(&t.rs), 'r');
    lines.push_back(t.rs.line_no);
    EXPECT_EQ(lines, (std::vector<long>{11, 11, 12, 13, 14}));
  }
}

TEST(Items, EndOfFileAtALetter) {
  {
    item_file t("", encoding::text);
    // With eof_ok set, read_letter reports the end to its caller; the loop below leaves it unset
    // and the reader ends the process instead.
    t.rs.eof_ok = 1;
    EXPECT_EQ(read_letter(&t.rs), EOF);
  }
  for (encoding e : {encoding::text, encoding::bin4}) {
    child_result r = run_child([e] {
      item_file t("J", e);
      read_letter(&t.rs);
      read_letter(&t.rs);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "Premature end of file, line 12 of test.nl\n");
  }
}

TEST(Items, UnknownDirectiveIsAProgrammingError) {
  for (encoding e : {encoding::text, encoding::bin4, encoding::bin8}) {
    child_result r = run_child([e] {
      item_file t("C1 2\n1234567", e);  // long enough for an 8-byte item
      read_letter(&t.rs);
      int a, b;
      // The message quotes the format from the bad directive on, "%x %d", so the first "%d" must
      // convert before the fault is met.
      t.k->read_items(&t.rs, "%d %x %d", &a, &b);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "error reading line 11 of test.nl:\n\tbad format %x %d\n");
  }
}

}  // namespace

namespace {

// The segment bodies' own line reader must convert exactly what
// read_items_text converts from the same line.
TEST(TextItems, BodyLinesConvertLikeTheItemReader) {
  for (const char* line :
       {"3 1.5", "3", "-0 2e3 x", "+1 2", "7   -inf", "x 1", "", "5 +2", "12 1e999", "4 .5", "4 -.",
        "2147483648 0", "9 4.9e-324", "   8    0.1   "}) {
    std::string input = std::string(line) + "\n";
    // Each reader needs a file of its own, since reading moves the stream and the line count.
    item_file a(input, encoding::text), b(input, encoding::text);
    // The outputs start out equal, and each is compared only when the count says it was converted.
    int ia = -1, ib = -1;
    double va = -1, vb = -1;
    // No letter is read first, so both readers start at the beginning of the line.
    const int na = read_items_text(&a.rs, "%d %lf", &ia, &va);
    const int nb = body::text_line(&b.rs, &ib, &vb);
    EXPECT_EQ(nb, na) << line;
    if (na >= 1) {
      EXPECT_EQ(ib, ia) << line;
    }
    if (na == 2) {
      // The same bits, zeros' signs and NaNs included.
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits, NaNs and zeros' signs too
      EXPECT_EQ(std::memcmp(&vb, &va, sizeof va), 0) << line;
    }
    // Holds for the failing and the empty line too: both readers must count it the same, or later
    // messages would name different lines.
    EXPECT_EQ(b.rs.line_no, a.rs.line_no);
  }
}

}  // namespace
