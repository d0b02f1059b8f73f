/*
 * Feeds broken problem files to the reader and checks the exact message and exit code with which
 * it ends. A file is a ten-line header made from dims plus a body, and read_bad loads it in a
 * child process, since the reader exits on errors. Where a case has a binary message, the same
 * text goes through text_to_binary and must fail on the same line in the binary forms, whose bad
 * line messages don't show the line itself. The later tests put faults deep into long segments and
 * check that line numbers and quoted lines stay exact there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/child.h"
#include "reader/support/load.h"
#include "reader/support/nl_convert.h"
#include "solvers/reader/errors.h"

namespace {

// The constants below fill this by position, so the order of the members matters; the defaults
// give 2 variables, 1 constraint, 1 objective and 2 nonzeros.
struct dims {
  int n = 2, m = 1, no = 1, lcon = 0, cc = 0, funcs = 0;
  // Wider than int, for the case with 3000000000 nonzeros.
  long long nz = 2;
  int nl_cc = 0;
};

std::string header(const dims& d) {
  return "g0\n " + std::to_string(d.n) + " " + std::to_string(d.m) + " " + std::to_string(d.no) +
         " 0 0 " + std::to_string(d.lcon) + "\n 0 0 " + std::to_string(d.cc) + " " +
         std::to_string(d.nl_cc) + "\n 0 0\n 0 0\n 0 " + std::to_string(d.funcs) + "\n 0 0\n " +
         std::to_string(d.nz) + " 0\n 0 0\n 0 0 0 0 0\n";
}

// Takes two arguments, and its routine pointer is not null; that is what sets it apart from
// no_routine when the reader looks a function up.
func_rec two_args{nullptr, "two", reinterpret_cast<void*>(&header), 0, 2, nullptr};
// Known by name with one argument but without a routine. Asked for with 1 argument it is "not
// available" (code 4), with 2 the counts disagree (code 3), so the count is checked first.
func_rec no_routine{nullptr, "gone", nullptr, 0, 1, nullptr};

struct bad_case {
  const char* name;
  dims d;
  const char* body;     // after the header, from line 11
  const char* message;  // text encoding
  int code;
  // Null leaves the case to text alone. Faults such as a missing number or a plus sign exist just
  // in text.
  const char* binary_message = nullptr;  // also checked in every binary form
  int flags = 0x401000;
};

// googletest finds this by argument lookup and prints the case's name on failure instead of the
// bytes of the struct.
void PrintTo(const bad_case& c, std::ostream* os) { *os << c.name; }

child_result read_bad(const std::string& bytes, int flags) {
  std::string dir = fresh_dir();
  write_file(dir, "bad.nl", bytes);
  // Capturing by reference works as run_child has returned, with the child's status and output,
  // before the locals go away.
  return run_child([&] {
    // Entering the directory lets the messages say "bad.nl" without a path that changes from run
    // to run. 99 is none of the expected codes, so a failed chdir can't pass for a reader error.
    if (chdir(dir.c_str()) != 0) _exit(99);
    // The name shows up in the messages for logical constraints and for too many nonzeros.
    progname = "xpress";
    load_options o;
    o.flags = flags;
    // The suffix cases need a declared name, so that they fail on their count, kind or index.
    o.suffixes = {{"sstatus", nullptr, 0, 0}};
    o.funcs = {&two_args, &no_routine};
    // Given without ".nl", as a stub. If the load succeeds the child ends with status 0 and no
    // output, which is what the cases for accepted input expect.
    load_problem("bad", o);
  });
}

class Malformed : public testing::TestWithParam<bad_case> {};

TEST_P(Malformed, EndsWithItsMessageAndCode) {
  const bad_case& c = GetParam();
  const std::string text = header(c.d) + c.body;
  child_result r = read_bad(text, c.flags);
  EXPECT_EQ(r.output, c.message);
  EXPECT_EQ(r.status, c.code);
  // The binary forms are made from the same text, so one body serves all encodings and the
  // expected line number has to agree.
  if (!c.binary_message) return;
  for (const binary_form& b : binary_forms) {
    child_result rb = read_bad(text_to_binary(text, b), c.flags);
    EXPECT_EQ(rb.output, c.binary_message) << b.name;
    EXPECT_EQ(rb.status, c.code) << b.name;
  }
}

// One complementarity, so that a bound line of type 5 is accepted and its variable number gets
// checked; the cases refuse 0 and 3 with 2 variables.
const dims cc{2, 1, 1, 0, 1};
const dims lcon{2, 1, 1, 1};
const dims funcs{2, 1, 1, 0, 0, 1, 0};
const dims tiny_jacobian{2, 1, 1, 0, 0, 0, 1};
const dims negative_jacobian{2, 1, 1, 0, 0, 0, -1};
// Neither constraints nor objectives, with 2 variables left.
const dims empty{2, 0, 0};
const dims huge{2, 1, 1, 0, 0, 0, 3000000000LL};
// 2147483647 logical constraints, 1 constraint and 1 objective add up to the 2147483649 in the
// message, which an int can't hold.
const dims row_overflow{2, 1, 1, 2147483647};
// The two complementarity counts, 6 and 2147483647, add up to more than an int holds; this file is
// still expected to load with status 0.
const dims cc_overflow{2, 1, 1, 0, 6, 0, 0, 2147483647};

INSTANTIATE_TEST_SUITE_P(
    Cases, Malformed,
    testing::Values(
        bad_case{"unknown_letter", {}, "Z3 junk\n", "bad line 11 of bad.nl: Z3 junk\n", 1},
        bad_case{"letter_alone", {}, "k1\n1\nq", "bad line 13 of bad.nl: q\n", 1},
        bad_case{"con_index",
                 {},
                 "C1\nn0\n",
                 "bad line 11 of bad.nl: C1\n",
                 1,
                 "bad line 11 of bad.nl\n"},
        bad_case{"con_no_index", {}, "C\nn0\n", "bad line 11 of bad.nl: C\n", 1},
        bad_case{"con_plus_sign", {}, "C+0\nn0\n", "bad line 11 of bad.nl: C+0\n", 1},
        bad_case{"lcon_index", {}, "L0\nn0\n", "bad line 11 of bad.nl: L0\n", 1},
        bad_case{"obj_no_sense", {}, "O0\nn0\n", "bad line 11 of bad.nl: O0\n", 1},
        bad_case{"obj_index",
                 {},
                 "O1 0\nn0\n",
                 "bad line 11 of bad.nl: O1 0\n",
                 1,
                 "bad line 11 of bad.nl\n"},
        bad_case{"defvar_index",
                 {},
                 "V1 0 0\nn0\n",
                 "bad line 11 of bad.nl: V1 0 0\n",
                 1,
                 "bad line 11 of bad.nl\n"},
        bad_case{"jacobian_before_starts", {}, "J0 1\n0 1\n", "bad line 11 of bad.nl: J0 1\n", 1},
        bad_case{"jacobian_variable",
                 {},
                 "k1\n1\nJ0 1\n2 1.5\n",
                 "bad line 14 of bad.nl: 2 1.5\n",
                 1,
                 "bad line 14 of bad.nl\n"},
        bad_case{"jacobian_negative_variable",
                 {},
                 "k1\n1\nJ0 1\n-1 1.5\n",
                 "bad line 14 of bad.nl: -1 1.5\n",
                 1,
                 "bad line 14 of bad.nl\n"},
        bad_case{"jacobian_empty",
                 {},
                 "k1\n1\nJ0 0\n",
                 "bad line 13 of bad.nl: J0 0\n",
                 1,
                 "bad line 13 of bad.nl\n"},
        bad_case{"jacobian_too_long", {}, "k1\n1\nJ0 3\n", "bad line 13 of bad.nl: J0 3\n", 1},
        bad_case{"jacobian_row", {}, "k1\n1\nJ1 1\n0 1\n", "bad line 13 of bad.nl: J1 1\n", 1},
        bad_case{"jacobian_missing_value", {}, "k1\n1\nJ0 1\n0\n", "bad line 14 of bad.nl: 0\n", 1},
        // Column starts that would place entries outside the Jacobian arrays.
        bad_case{"starts_past_nonzeros",
                 {},
                 "k1\n3\n",
                 "bad line 12 of bad.nl: 3\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"counts_past_nonzeros",
                 {},
                 "K1\n-1\n",
                 "bad line 12 of bad.nl: -1\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"starts_count",
                 {},
                 "k2\n1\n1\n",
                 "bad line 11 of bad.nl: k2\n",
                 1,
                 "bad line 11 of bad.nl\n"},
        bad_case{"column_overflows_jacobian", tiny_jacobian, "k1\n1\nJ0 2\n0 1\n1 1\n",
                 "bad line 15 of bad.nl: 1 1\n", 1, "bad line 15 of bad.nl\n"},
        bad_case{"negative_nonzeros", negative_jacobian, "k1\n0\nJ0 1\n0 1\n",
                 "bad line 14 of bad.nl: 0 1\n", 1, "bad line 14 of bad.nl\n"},
        bad_case{"gradient_empty", {}, "G0 0\n", "bad line 11 of bad.nl: G0 0\n", 1},
        bad_case{"gradient_objective", {}, "G1 1\n0 1\n", "bad line 11 of bad.nl: G1 1\n", 1},
        bad_case{"gradient_variable",
                 {},
                 "G0 1\n2 1\n",
                 "bad line 12 of bad.nl: 2 1\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"primal_count", {}, "x3\n", "bad line 11 of bad.nl: x3\n", 1},
        bad_case{"primal_index",
                 {},
                 "x1\n2 0.5\n",
                 "bad line 12 of bad.nl: 2 0.5\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"dual_index",
                 {},
                 "d1\n1 0.5\n",
                 "bad line 12 of bad.nl: 1 0.5\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"bound_type", {}, "b\n7 1\n", "bad line 12 of bad.nl: 7 1\n", 1},
        bad_case{"bound_missing_value", {}, "b\n0 1\n", "bad line 12 of bad.nl: 0 1\n", 1},
        bad_case{
            "complementarity_without_count", {}, "r\n5 1 1\n", "bad line 12 of bad.nl: 5 1 1\n", 1},
        bad_case{"complementarity_variable", cc, "r\n5 1 3\n", "bad line 12 of bad.nl: 5 1 3\n", 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"complementarity_variable_zero", cc, "r\n5 1 0\n",
                 "bad line 12 of bad.nl: 5 1 0\n", 1, "bad line 12 of bad.nl\n"},
        bad_case{"suffix_empty",
                 {},
                 "S0 0 sstatus\n",
                 "bad line 11 of bad.nl: S0 0 sstatus\n",
                 1,
                 "bad line 11 of bad.nl\n"},
        bad_case{
            "suffix_kind", {}, "S8 1 sstatus\n0 1\n", "bad line 11 of bad.nl: S8 1 sstatus\n", 1},
        bad_case{"suffix_index",
                 {},
                 "S0 1 sstatus\n2 1\n",
                 "bad line 12 of bad.nl: 2 1\n",
                 1,
                 "bad line 12 of bad.nl\n"},
        bad_case{"function_index", {}, "F0 0 1 two\n", "bad line 11 of bad.nl: F0 0 1 two\n", 1},
        bad_case{"function_unknown", funcs, "F0 0 1 nosuch\n", "function nosuch not available\n", 4,
                 "function nosuch not available\n"},
        bad_case{"function_without_routine", funcs, "F0 0 1 gone\n",
                 "function gone not available\n", 4},
        bad_case{"function_nargs", funcs, "F0 0 3 two\n",
                 "function two: disagreement of nargs: 2 and 3\n", 3,
                 "function two: disagreement of nargs: 2 and 3\n"},
        bad_case{"function_without_routine_nargs", funcs, "F0 0 2 gone\n",
                 "function gone: disagreement of nargs: 1 and 2\n", 3},
        bad_case{"function_nargs_at_least", funcs, "F0 0 -4 two\n",
                 "function two: disagreement of nargs: 2 and -4\n", 3},
        bad_case{"end_in_bounds", {}, "b\n3\n", "Premature end of file, line 13 of bad.nl\n", 1},
        bad_case{"end_in_rows",
                 {},
                 "k1\n1\nJ0 2\n0 1\n",
                 "Premature end of file, line 15 of bad.nl\n",
                 1},
        bad_case{"end_after_letter", {}, "C", "Premature end of file, line 11 of bad.nl\n", 1},
        bad_case{"logical_not_accepted", lcon, "",
                 "Sorry, xpress cannot handle logical constraints.\n", 7, nullptr, 0x400000},
        bad_case{"nothing_to_solve", empty, "", "edagread: nc = 0, no = 0, nlcon = 0\n", 5},
        // A count no file of this size can hold is refused with the header.
        bad_case{"too_large", huge, "",
                 "xpress: jacdim: got 3e+09 Jacobian nonzeros in a file of 75 bytes\n", 1, nullptr,
                 0x1000},
        // Found by fuzzing: header counts whose sums overflowed.
        bad_case{"rows_overflow", row_overflow, "",
                 "\n*** Problem too large (2147483649 constraints)\n", 1},
        bad_case{"complementarity_count_overflow", cc_overflow, "k1\n0\nO0 0\nn0\n", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Found by fuzzing: an empty file, read before the stream has a buffer.
TEST(MalformedHeader, EmptyFile) {
  // Not even the first header line is there, so the count stands at 1 and not at 11 as for the
  // bodies.
  child_result r = read_bad("", 0x401000);
  EXPECT_EQ(r.output, "Premature end of file, line 1 of bad.nl\n");
  EXPECT_EQ(r.status, 1);
}

// Binary bodies are read many lines at a time: a fault deep in a long
// segment still names its own line.
TEST(MalformedLongSegment, NamesTheLineOfTheFault) {
  const int n = 5000;
  dims d{n, 1, 1, 0, 0, 0, n};
  std::string body = "k" + std::to_string(n - 1) + "\n";
  for (int j = 1; j < n; ++j) body += std::to_string(j) + "\n";
  std::string rows = "J0 " + std::to_string(n) + "\n";
  for (int j = 0; j < n; ++j) rows += std::to_string(j == 3000 ? n : j) + " 1\n";
  const std::string text = header(d) + body + rows;  // entry 3000 is line 8012
  EXPECT_EQ(read_bad(text, 0x401000).output, "bad line 8012 of bad.nl: 5000 1\n");
  for (const binary_form& b : binary_forms) {
    const std::string bin = text_to_binary(text, b);
    child_result r = read_bad(bin, 0x401000);
    EXPECT_EQ(r.output, "bad line 8012 of bad.nl\n") << b.name;
    EXPECT_EQ(r.status, 1);
    // Cut inside entry 2500 (line 7512): a short read.
    const std::size_t entry = b.letter == 'h' ? 16 : 12;
    // The entries end the file, so taking off the last n - 2500 leaves entries 0 to 2499; the 5
    // bytes added back are the beginning of entry 2500. The bad entry 3000 is cut away with the
    // rest.
    const std::size_t cut = bin.size() - (n - 2500) * entry + 5;
    r = read_bad(bin.substr(0, cut), 0x401000);
    EXPECT_EQ(r.output, "bad line 7512 of bad.nl\n") << b.name;
  }
}

// Short rows are read many at a time across the stream's buffer: a bad
// entry, a bad row header and a file cut short, each far past the first
// buffer, still name the line the text encoding names.
TEST(MalformedLongSegment, ShortRowsNameTheLineOfTheFault) {
  const int m = 40000;
  dims d{2, m, 1, 0, 0, 0, 2LL * m};
  const std::string head = header(d) + "k1\n" + std::to_string(m) + "\n";
  // Builds all m rows, three text lines each, and swaps in a bad first entry or a bad header at
  // bad_row. A null pointer leaves that part as it is, and row -1 gives a file without a fault.
  auto rows = [&](int bad_row, const char* bad_entry, const char* bad_head) {
    std::string r;
    for (int i = 0; i < m; ++i) {
      r += i == bad_row && bad_head ? std::string(bad_head) : "J" + std::to_string(i) + " 2\n";
      r += std::string(i == bad_row && bad_entry ? bad_entry : "0 1.5") + "\n1 -2\n";
    }
    return r;
  };
  struct fault {
    const char* what;
    std::string text;
  };
  // Rows run from 0 to 39999, so J40000 is the first one out of range; the faulty rows lie at
  // about three quarters of the file.
  const fault faults[] = {
      {"column out of range", head + rows(31000, "2 1.5", nullptr)},
      {"row out of range", head + rows(32000, nullptr, "J40000 2\n")},
      {"negative row", head + rows(33000, nullptr, "J-1 2\n")},
  };
  for (const fault& f : faults) {
    const std::string text_out = read_bad(f.text, 0x401000).output;
    // The text message goes on with a colon and the line itself; what stands before the colon is
    // the whole message expected from the binary forms.
    const std::string line = text_out.substr(0, text_out.find(':'));
    // rfind from position 0 tests the beginning of the string. Without this check some other
    // message would be taken as the pattern for the binary forms.
    ASSERT_EQ(line.rfind("bad line ", 0), 0u) << f.what << ": " << text_out;
    for (const binary_form& b : binary_forms) {
      child_result r = read_bad(text_to_binary(f.text, b), 0x401000);
      EXPECT_EQ(r.output, line + "\n") << f.what << ", " << b.name;
      EXPECT_EQ(r.status, 1);
    }
  }
  // Cut inside the second entry of row 35000: its J line is 13 + 3 * 35000.
  const std::string whole = head + rows(-1, nullptr, nullptr);
  for (const binary_form& b : binary_forms) {
    const std::string bin = text_to_binary(whole, b);
    // A row is the letter, two integers for index and count, and two entries: 1 + 8 + 24 = 33
    // bytes, or 1 + 16 + 32 = 49 in form h.
    const std::size_t entry = b.letter == 'h' ? 16 : 12, row = 1 + 2 * (entry - 8) + 2 * entry;
    // Takes off rows 35000 to 39999, then adds row 35000 back less 3 bytes, so the file ends
    // within the value of its second entry.
    const std::size_t cut = bin.size() - std::size_t(m - 35000) * row + row - 3;
    child_result r = read_bad(bin.substr(0, cut), 0x401000);
    EXPECT_EQ(r.output, "bad line " + std::to_string(13 + 3 * 35000 + 2) + " of bad.nl\n")
        << b.name;
  }
}

// Text body lines are parsed where they lie in the stream's buffer; a bad
// one is still shown as read_line keeps it: to its carriage return, cut at
// 79 characters.
TEST(MalformedLongSegment, TextLinesShownAsRead) {
  dims d{3, 1, 1, 0, 0, 0, 3};
  const std::string head = header(d) + "k2\n1\n2\nJ0 3\n0 1\n";
  // Longer than the 79 characters that are kept. In "1" + pad + "2" the value lies past the cut
  // and counts as missing, and the message shows "1" with 78 blanks, which is pad.substr(2).
  const std::string pad(80, ' ');
  const struct {
    const char* what;
    std::string rest;  // entries 1 and 2, lines 16 and 17
    std::string shown;
  } cases[] = {
      {"column out of range", "1 -.5\n5 2\n", "bad line 17 of bad.nl: 5 2"},
      {"carriage return", "1 2\r\n3 4\r\n", "bad line 17 of bad.nl: 3 4"},
      {"out of range value", "1 2\n7 1e400\n", "bad line 17 of bad.nl: 7 1e400"},
      {"no number", "x 2\n2 1\n", "bad line 16 of bad.nl: x 2"},
      {"value past the cut", "1" + pad + "2\n2 1\n", "bad line 16 of bad.nl: 1" + pad.substr(2)},
  };
  for (const auto& c : cases) {
    // An objective segment follows, so the bad line is not the end of the file and the message
    // must stop at the line's own end.
    child_result r = read_bad(head + c.rest + "O0 0\nn0\n", 0x401000);
    EXPECT_EQ(r.output, c.shown + "\n") << c.what;
    EXPECT_EQ(r.status, 1) << c.what;
  }
}

// Text bound lines are converted where they lie, too: a bad one after good
// ones is shown as read_line keeps it.
TEST(MalformedLongSegment, TextBoundLinesShownAsRead) {
  const std::string head = header(dims{}) + "b\n0 0 1\n";  // the second variable's line is 13
  // Type 0 needs two numbers. In "0 1.5x 2" the x ends the conversion before the second, and in "0
  // 1\r 2" the carriage return ends the line, so "0 1" is shown. Type 1 needs one, and the 5
  // behind 80 blanks lies past the 79 characters kept.
  const struct {
    const char* what;
    std::string line;
    std::string shown;
  } cases[] = {
      {"junk after a number", "0 1.5x 2\n", "0 1.5x 2"},
      {"unknown letter", "9 1\n", "9 1"},
      {"carriage return", "0 1\r 2\n", "0 1"},
      {"value past the cut", "1" + std::string(80, ' ') + "5\n", "1" + std::string(78, ' ')},
  };
  for (const auto& c : cases) {
    child_result r = read_bad(head + c.line, 0x401000);
    EXPECT_EQ(r.output, "bad line 13 of bad.nl: " + c.shown + "\n") << c.what;
    EXPECT_EQ(r.status, 1) << c.what;
  }
}

// The file's count agrees when equal, or when it asks for at least -(f+1)
// arguments and the library's function takes that many.
TEST(Functions, ArgumentCountsThatAgree) {
  // The function takes 2 arguments: "2" is equal, "-2" asks for at least 1 and "-3" for at least
  // 2. The next value, -4, is among the failing cases above.
  for (const char* nargs : {"2", "-2", "-3"}) {
    std::string text = header(funcs) + "F0 0 " + nargs + " two\n";
    child_result r = read_bad(text, 0x401000);
    // Disagreeing counts would print a message and end with code 3, so silence and status 0 show
    // that the function was accepted.
    EXPECT_EQ(r.output, "") << nargs;
    EXPECT_EQ(r.status, 0) << nargs;
  }
}

}  // namespace
