/*
 * Checks that a problem file gives the same loaded record in every encoding, and that the record
 * has the right contents. The bytes are written to a fresh directory, loaded, and turned by
 * record_digest into text with one named line per part of the record. The encoding tests compare
 * whole digests against that of the text form, which alone would miss an error common to all
 * forms; the content tests therefore check single lines against values given here. The inputs are
 * small fixtures, a generated linear program of several megabytes and, where present, a corpus
 * directory.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "reader/support/load.h"
#include "reader/support/nl_convert.h"

namespace {

// The declarations cover each kind, with sstatus declared for both variables and constraints to
// show that the two stay apart. The last field asks for extra values: ext has 1, so with three
// variables its digest line holds four numbers. The output-only suffix is expected to be absent
// after reading, even though it is declared.
const std::vector<suf_decl> test_suffixes = {
    {"sstatus", nullptr, SUF_VAR, 0},
    {"ref", nullptr, SUF_VAR, 0},
    {"sstatus", nullptr, SUF_CON, 0},
    {"dual", nullptr, SUF_CON, 0},
    {"objw", nullptr, SUF_OBJ | SUF_REAL, 0},
    {"pcount", nullptr, SUF_PROB, 0},
    {"outonly", nullptr, SUF_VAR | SUF_OUTONLY, 0},
    {"ext", nullptr, SUF_VAR, 1},
};

struct fixture {
  const char* name;
  load_options opts;
};

const fixture fixtures[] = {
    {"lp", {}},
    {"lp_counts", {}},
    {"bounds", {}},
    {"kcounts", {}},
    {"suffixes", {0x401000, 0, test_suffixes, {}}},
    {"starts", {0x401000, 7, {}, {}}},
    {"compl", {}},
    {"objconst", {}},
    {"nonlinear", {}},
};

std::string fixture_text(const char* name) {
  return read_file(std::string(TEST_DATA) + "/reader/fixtures/" + name + ".nl");
}

// Carriage-return line ends, except after string items, where a carriage
// return would count as one of the string's characters.
std::string with_crlf(const std::string& text) {
  // "C0" ends in a carriage return and newline, while "h3:abc" keeps its bare newline. Text after
  // the last newline is appended unchanged.
  std::string out;
  std::size_t b = 0;
  for (std::size_t e; (e = text.find('\n', b)) != std::string::npos; b = e + 1) {
    std::string line = text.substr(b, e - b);
    bool string_item = line.size() > 2 && line[0] == 'h' && std::isdigit(line[1]);
    out += line + (string_item ? "\n" : "\r\n");
  }
  return out + text.substr(b);
}

std::string digest_of(const std::string& bytes, const load_options& o) {
  // A new directory for each call keeps one encoding's file from being read in place of another's.
  // The loader gets the path without ".nl", although the file is written with it.
  std::string dir = fresh_dir();
  write_file(dir, "p.nl", bytes);
  return record_digest(load_problem(dir + "/p", o));
}

const fixture& find_fixture(const std::string& name) {
  for (const fixture& f : fixtures)
    if (name == f.name) return f;
  // A misspelt fixture name in the table stops the test with a clear message.
  throw std::runtime_error("no fixture " + name);
}

void PrintTo(const fixture& f, std::ostream* os) { *os << f.name; }

class EveryEncoding : public testing::TestWithParam<fixture> {};

TEST_P(EveryEncoding, GivesTheRecordOfTheTextFile) {
  const fixture& f = GetParam();
  const std::string text = fixture_text(f.name);
  const std::string want = digest_of(text, f.opts);
  for (const binary_form& b : binary_forms)
    EXPECT_EQ(digest_of(text_to_binary(text, b), f.opts), want) << b.name;
  EXPECT_EQ(digest_of(with_crlf(text), f.opts), want) << "carriage returns";
}

// The generated test names are the fixture names, so these may hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryEncoding, testing::ValuesIn(fixtures),
                         [](const auto& info) { return std::string(info.param.name); });

struct expectation {
  const char* fixture;
  const char* line;  // digest line, "name: values"; a bare "name:" means absent
};

void PrintTo(const expectation& e, std::ostream* os) { *os << e.fixture << " " << e.line; }

class RecordContents : public testing::TestWithParam<expectation> {};

TEST_P(RecordContents, Line) {
  const expectation& e = GetParam();
  const fixture& f = find_fixture(e.fixture);
  const std::string d = digest_of(fixture_text(f.name), f.opts);
  std::string line = e.line;
  std::string name = line.substr(0, line.find(':'));
  // digest_line gives an empty string for an absent part, so "con_cvar:" checks that the record
  // has no such line. In the other cases the name before the colon picks the line, and the whole
  // line must match.
  if (line == name + ":")
    EXPECT_EQ(digest_line(d, name), "") << d;
  else
    EXPECT_EQ(digest_line(d, name), line) << d;
}

// Column j's entries run from col_starts[j] up to col_starts[j + 1]. In kcounts the starts 0 2 2 5
// 6 leave column 1 empty and give column 2 the rows 2 0 1 with values 5 1 4. For starting points,
// primal_has tells a value that was given from one that is zero for lack of one: x1 reads 0 in
// both primal and primal_has.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordContents,
    testing::Values(
        expectation{"lp", "options: 3 1 1 0"}, expectation{"lp", "col_starts: 0 2 4 6 8"},
        expectation{"lp", "rows: 0 1 0 2 1 2 1 2"}, expectation{"lp", "values: 1 5 2 6 3 7 4 8"},
        expectation{"lp", "jac_entries_read: 8"},
        expectation{"lp", "var_bounds: 0 inf 0 inf 0 inf 0 4"},
        expectation{"lp", "con_bounds: -inf 10 1 inf 3 3"},
        expectation{"lp", "obj 0: sense 0 constant 0 grad 0 1 1 2 2 3 3 4"},
        expectation{"lp", "con 1: 0"}, expectation{"lp", "con_cvar:"}, expectation{"lp", "primal:"},
        expectation{"lp_counts", "col_starts: 0 2 4 6 8"},
        expectation{"lp_counts", "values: 1 5 2 6 3 7 4 8"},
        expectation{"bounds", "var_bounds: 0 1 -inf 5.5 -2 inf -inf inf 0.25 0.25"},
        expectation{"bounds", "con_bounds: -1.5 2.5 -inf 7 -3 inf -inf inf 1000 1000 -100 100"},
        expectation{"bounds", "obj 0: sense 1 constant 0 grad"},
        // Counts 2, 0, 3 give starts 0 0 2 2 5 before the rows; the rows fill
        // each column in file order, whatever the order within a row.
        expectation{"kcounts", "col_starts: 0 2 2 5 6"},
        expectation{"kcounts", "rows: 0 1 2 0 1 2"}, expectation{"kcounts", "values: 2 3 5 1 4 6"},
        // The last segment for a suffix sets it anew; real values into an
        // integer suffix are rounded; kinds keep same-named suffixes apart.
        expectation{"suffixes", "suffix var sstatus: 0 5 0"},
        expectation{"suffixes", "suffix var ref: 3 0 0"},
        expectation{"suffixes", "suffix con sstatus: 2 0"},
        expectation{"suffixes", "suffix con dual: 0 -4"},
        expectation{"suffixes", "suffix obj objw: 1.25"},
        expectation{"suffixes", "suffix prob pcount: 7"},
        expectation{"suffixes", "suffix var ext: 0 0 4 0"},
        expectation{"suffixes", "suffix var outonly:"}, expectation{"starts", "primal: 1.5 0 -3"},
        expectation{"starts", "primal_has: 1 0 1"}, expectation{"starts", "dual: 0 0.5"},
        expectation{"starts", "dual_has: 0 1"},
        // A constant body of a complementarity constraint moves into its
        // finite bounds; with both bounds infinite it stays.
        expectation{"compl", "con_bounds: -2.5 inf -inf inf -inf 4"},
        expectation{"compl", "con_cvar: 2 1 0"}, expectation{"compl", "con 0: 0"},
        expectation{"compl", "con 1: 1"},
        expectation{"objconst", "obj 0: sense 1 constant 4.5 grad"},
        expectation{"objconst", "obj 1: sense 0 constant 0 grad 1 -1 0 0.5 1 3"},
        expectation{"nonlinear", "con 0: code"}, expectation{"nonlinear", "lcon 0: code"}));

// A linear program of several MB: its lines straddle the reader's buffer
// refills in every form, its arrays and its long gradient segment are
// large allocations. Columns of row i are i + 7t, "k" gives their starts.
std::string large_lp() {
  // The header must state the totals that the segments deliver: 6000 rows of 15 entries make 90000
  // Jacobian entries, and the gradient has one entry per variable.
  const int n = 90000, m = 6000, per_row = 15, grad = n;
  std::vector<int> count(n, 0);
  std::string s = "g3 1 1 0\n " + std::to_string(n) + " " + std::to_string(m) +
                  " 1 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n " +
                  std::to_string(m * per_row) + " " + std::to_string(grad) + "\n 0 0\n 0 0 0 0 0\n";
  for (int i = 0; i < m; ++i) s += "C" + std::to_string(i) + "\nn0\n";
  s += "O0 0\nn0\nr\n";
  for (int i = 0; i < m; ++i) {
    // Quarters are exact in binary floating point, so converting the text to binary cannot change
    // a bound. The values run from -3.25 to 3.25, which keeps the range's upper end 9.5 above its
    // lower end.
    const std::string a = std::to_string(i % 7 - 3) + ".25";
    // The five bound forms take turns: a range, an upper bound, a lower bound, free, and equality.
    // Lines of different lengths also shift where the following ones fall in the buffer.
    switch (i % 5) {
      case 0:
        s += "0 " + a + " 9.5\n";
        break;
      case 1:
        s += "1 " + a + "\n";
        break;
      case 2:
        s += "2 " + a + "\n";
        break;
      case 3:
        s += "3\n";
        break;
      default:
        s += "4 " + a + "\n";
    }
  }
  s += "b\n";
  for (int j = 0; j < n; ++j) s += j % 3 ? "2 0\n" : "0 -1 " + std::to_string(j) + "\n";
  // The rows are built apart from the output because the "k" segment needs their column counts,
  // yet has to stand before them in the file.
  std::string rows;
  for (int i = 0; i < m; ++i) {
    rows += "J" + std::to_string(i) + " " + std::to_string(per_row) + "\n";
    for (int t = 0; t < per_row; ++t) {
      // Within a row the columns differ, since 7t reaches at most 98. The largest index is 5999 +
      // 98 = 6097, so the later columns stay empty and their starts repeat.
      const int j = (i + 7 * t) % n;
      ++count[j];
      rows += std::to_string(j) + " " + std::to_string((i + t) % 11 - 5) + ".5\n";
    }
  }
  s += "k" + std::to_string(n - 1) + "\n";
  // The running sums are the ends of columns 0 to n - 2; the last column ends at the header's
  // total, so it gets no line, which is why the segment announces n - 1.
  for (int j = 0, run = 0; j + 1 < n; ++j) s += std::to_string(run += count[j]) + "\n";
  s += rows + "G0 " + std::to_string(grad) + "\n";
  for (int j = 0; j < grad; ++j) s += std::to_string(j) + " " + std::to_string(j % 13) + "\n";
  return s;
}

TEST(LargeFile, GivesTheRecordOfTheTextFileInEveryEncoding) {
  const std::string text = large_lp();
  const std::string want = digest_of(text, {});
  // This ties the reference digest to a known count; without it, forms that all stopped early in
  // the same way would still agree.
  EXPECT_EQ(digest_line(want, "jac_entries_read"), "jac_entries_read: 90000");
  for (const binary_form& b : binary_forms)
    EXPECT_EQ(digest_of(text_to_binary(text, b), {}), want) << b.name;
}

// The same fixture is loaded with the starts option elsewhere and does give these lines, so their
// absence here comes from the default options alone.
TEST(Starts, AreDroppedUnlessAsked) {
  const std::string d = digest_of(fixture_text("starts"), {});
  EXPECT_EQ(digest_line(d, "primal"), "");
  EXPECT_EQ(digest_line(d, "dual"), "");
}

}  // namespace

namespace {

// Published problem files read to the same record in every binary form.
TEST(Corpus, RecordsAgreeInEveryEncoding) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CORPUS_DIR) / "cute";
  // A directory_iterator on a missing directory throws, so the check comes first and turns an
  // absent corpus into a skip.
  if (!fs::exists(dir)) GTEST_SKIP() << "no corpus";
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".nl") continue;
    ++files;
    const std::string text = read_file(e.path().string());
    const std::string want = digest_of(text, {});
    for (const binary_form& b : binary_forms)
      EXPECT_EQ(digest_of(text_to_binary(text, b), {}), want) << e.path() << " " << b.name;
  }
  // An empty or nearly empty directory would pass the loop without comparing much, so a minimum
  // number of files is demanded.
  EXPECT_GT(files, 40);
}

}  // namespace
