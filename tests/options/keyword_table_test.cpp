// The driver's keyword table: order, counts, and agreement with the optimizer.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "driver/keywords.h"
#include "optimizer/controls.h"
#include "solvers/output/fmt.h"
#include "xprs.h"

namespace {

// The problem is created on the first call and then shared by later ones, so tests must not change
// its controls: the defaults are read from it. If creation fails the result is null, which callers
// have to check.
XPRSprob optimizer() {
  static XPRSprob p = [] {
    XPRSprob q = nullptr;
    EXPECT_EQ(XPRSinit(nullptr), 0);
    EXPECT_EQ(XPRScreateprob(&q), 0);
    return q;
  }();
  return p;
}

// The lookup is a binary search, so an entry out of order could become unreachable.
TEST(KeywordTable, SortedInByteOrderWithTheExpectedKinds) {
  // The counts per handler below add up to 263 as well, so an entry with some other handler cannot
  // slip in.
  ASSERT_EQ(driver_keyword_count, 263);
  std::map<kw_handler, int> kinds;
  for (int i = 0; i < driver_keyword_count; ++i) {
    const keyword& kw = driver_keywords[i];
    if (i) {
      // Strictly less, so a duplicate name fails too. strcmp compares bytes and ignores the
      // locale.
      EXPECT_LT(std::strcmp(driver_keywords[i - 1].name, kw.name), 0) << kw.name;
    }
    EXPECT_NE(kw.description, nullptr) << kw.name;
    for (const char* c = kw.name; *c; ++c) EXPECT_FALSE(*c >= 'A' && *c <= 'Z') << kw.name;
    // A handler seen for the first time starts at zero, because the map creates its count on
    // access.
    ++kinds[kw.handler];
  }
  EXPECT_EQ(kinds[kw_intctl], 169);
  EXPECT_EQ(kinds[kw_dblctl], 54);
  EXPECT_EQ(kinds[kw_int], 16);
  EXPECT_EQ(kinds[kw_flag], 14);
  EXPECT_EQ(kinds[kw_file], 7);
  EXPECT_EQ(kinds[kw_param], 1);
  EXPECT_EQ(kinds[kw_wantsol], 1);
  EXPECT_EQ(kinds[kw_version], 1);
}

// Upper-case input tests sorting and case folding together: a name may be in order and still be
// missed if the two disagree on a character.
TEST(KeywordTable, EveryNameIsFoundByTheLookup) {
  option_info oi{};
  oi.keywords = driver_keywords;
  oi.keyword_count = driver_keyword_count;
  for (int i = 0; i < driver_keyword_count; ++i) {
    std::string upper = driver_keywords[i].name;
    // toupper is undefined for negative values other than EOF, hence the detour through unsigned
    // char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* v;
    // Comparing addresses proves that this very entry was found. The temporary string ends with
    // the statement, so v must not be read afterwards.
    EXPECT_EQ(find_keyword(&oi, (upper + "=1").c_str(), &v), &driver_keywords[i]) << upper;
  }
}

// Each control keyword's number is a control of its kind, and its
// description states the optimizer's default.
TEST(KeywordTable, ControlsAreKnownAndDescribedWithTheirDefaults) {
  XPRSprob p = optimizer();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < driver_keyword_count; ++i) {
    const keyword& kw = driver_keywords[i];
    // Only these two handlers stand for a control of the optimizer, so only their entries have a
    // number to check.
    if (kw.handler != kw_intctl && kw.handler != kw_dblctl) continue;
    int n = kw_number(&kw);
    double value;
    if (kw.handler == kw_intctl) {
      int x;
      ASSERT_EQ(XPRSgetintcontrol(p, n, &x), 0) << kw.name << " " << n;
      // A double holds any 32-bit int exactly, so both kinds can share the comparison below.
      value = x;
    } else {
      ASSERT_EQ(XPRSgetdblcontrol(p, n, &value), 0) << kw.name << " " << n;
    }
    // The description as one paragraph with single blanks.
    std::string text;
    // Descriptions are wrapped with newlines and tabs, which could split the phrases searched for
    // below. A run such as newline, tab, tab becomes one blank, and leading white space is
    // dropped.
    for (const char* c = kw.description; *c; ++c)
      if (!std::isspace(static_cast<unsigned char>(*c)) || (!text.empty() && text.back() != ' '))
        text += std::isspace(static_cast<unsigned char>(*c)) ? ' ' : *c;
    const char* d = std::strstr(text.c_str(), "). Default ");
    ASSERT_NE(d, nullptr) << kw.name;
    char* end;
    // The marker is 11 characters long, so d + 11 is where the number starts. If end does not move
    // from there, no number was read.
    double stated = text_to_num(d + 11, &end);
    ASSERT_NE(end, d + 11) << kw.name;
    // The tolerance is relative, so a default of 0 must be stated exactly.
    EXPECT_NEAR(stated, value, 1e-9 * std::abs(value)) << kw.name;
    const opt::param_def* def = opt::find_param(n);
    ASSERT_NE(def, nullptr) << kw.name;
    // "acts on this control." or, where values differ, "...: what each does."
    bool acts = text.find("The embedded optimizer acts on this control") != std::string::npos;
    bool stored = text.find("The embedded optimizer stores this value but does not act on it.") !=
                  std::string::npos;
    // Exactly one of the two sentences must be present; a description with both or neither fails.
    EXPECT_NE(acts, stored) << kw.name;
    EXPECT_EQ(acts, def->acted) << kw.name;
  }
}

// driver/kw_desc_controls.cpp is rendered from the control table: each
// control's purpose and the meaning of its values, with its range, its
// default and whether the engines act on it. Run with UPDATE_CONTROLS_DOC=1
// to rewrite it after changing the table.
std::string num_text(double v) {
  char buf[32];
  // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
  // and adds no terminator; the string is therefore built from the end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The order of the tests matters: a full int range also satisfies the "or more" test and would
// otherwise be shown with its huge lower bound. A range from 0 to the largest int gives "0 or
// more", and one from -1 to 3 gives "-1 to 3".
std::string range_text(const opt::param_def& p) {
  constexpr double max_int = std::numeric_limits<int>::max();
  if (std::isinf(p.lo) && std::isinf(p.hi)) return "any value";
  if (p.lo == std::numeric_limits<int>::min() && p.hi == max_int) return "any integer";
  if (p.hi == max_int || std::isinf(p.hi)) return num_text(p.lo) + " or more";
  return num_text(p.lo) + " to " + num_text(p.hi);
}

// Lines of at most 58 characters, continued after a newline and two tabs.
std::string wrapped(const std::string& flat) {
  std::string out, line, gap;
  std::size_t i = 0;
  while (i < flat.size()) {
    std::size_t j = i;
    while (j < flat.size() && flat[j] == ' ') ++j;
    if (j > i) {
      // Blanks are held back until the next word is known to fit. Within a line the double blank
      // after a full stop survives; at a line break the blanks vanish.
      gap = flat.substr(i, j - i);
      i = j;
      continue;
    }
    while (j < flat.size() && flat[j] != ' ') ++j;
    std::string word = flat.substr(i, j - i);
    i = j;
    if (line.empty()) {
      line = word;
    } else if (line.size() + gap.size() + word.size() <= 58) {
      // A line of 50 characters, one blank and a word of 7 make 58 and stay together; a word of 8
      // starts a new line. A word longer than the limit gets a line to itself.
      line += gap + word;
    } else {
      // These are backslash escapes spelled out, six characters in all, because the result goes
      // into C++ source text.
      out += line + "\\n\\t\\t";
      line = word;
    }
    gap.clear();
  }
  return out + line;
}

std::string description(const keyword& kw, const opt::param_def& p) {
  std::string text = p.purpose;
  // Several keywords may set one control, so each of the others with the same number is named. The
  // handler is tested first, since only control keywords are compared by number.
  for (int i = 0; i < driver_keyword_count; ++i) {
    const keyword& other = driver_keywords[i];
    if (&other != &kw && (other.handler == kw_intctl || other.handler == kw_dblctl) &&
        kw_number(&other) == p.number)
      text += std::string("; the same control as ") + other.name;
  }
  std::string note = p.note;
  // The plural is used when the note lists several items or starts with a number, possibly
  // negative: "-1 = automatic" gives "Values", while a plain phrase without comma or semicolon
  // gives "Value".
  bool values = note.find_first_of(",;") != std::string::npos ||
                std::isdigit(static_cast<unsigned char>(note[note[0] == '-' ? 1 : 0]));
  // The wording here and in the endings below is what
  // ControlsAreKnownAndDescribedWithTheirDefaults searches for, after reducing double blanks to
  // single ones. Change them together.
  text += std::string(".  ") + (values ? "Values: " : "Value: ") + note +
          " (allowed: " + range_text(p) + ").  Default " + num_text(p.def) +
          ".  The embedded optimizer ";
  if (!p.acted)
    text += "stores this value but does not act on it.";
  else if (*p.engine)
    text += std::string("acts on this control: ") + p.engine + ".";
  else
    text += "acts on this control.";
  return wrapped(text);
}

std::string render_descriptions() {
  std::ostringstream o;
  o << "// Descriptions of the control keywords, rendered from\n"
       "// optimizer/control_table.cpp (each control's purpose and the meaning of its\n"
       "// values) by the test KeywordTable.ControlDescriptionsComeFromTheTable; run\n"
       "// test_options with UPDATE_CONTROLS_DOC=1 to rewrite it after changing the\n"
       "// table.\n"
       "#include \"driver/kw_desc.h\"\n\nnamespace kwdesc {\n";
  for (int i = 0; i < driver_keyword_count; ++i) {
    const keyword& kw = driver_keywords[i];
    if (kw.handler != kw_intctl && kw.handler != kw_dblctl) continue;
    const opt::param_def* p = opt::find_param(kw_number(&kw));
    // A control missing from the table is left out here; the test of the defaults is the one that
    // reports it.
    if (!p) continue;
    o << "\nconst char " << kw.name << "[] =\n    \"";
    std::string text = description(kw, *p);
    for (std::size_t at = 0;;) {
      // Each wrapped line becomes its own string literal: the newline escape ends one and the two
      // tab escapes open the next. The compiler joins adjacent literals, so the text is unchanged.
      std::size_t cut = text.find("\\n\\t\\t", at);
      if (cut == std::string::npos) {
        o << text.substr(at) << "\";\n";
        break;
      }
      o << text.substr(at, cut - at) << "\\n\"\n    \"\\t\\t";
      at = cut + 6;
    }
  }
  o << "\n}  // namespace kwdesc\n";
  return o.str();
}

TEST(KeywordTable, ControlDescriptionsComeFromTheTable) {
  const std::string path = TEST_DATA "/../driver/kw_desc_controls.cpp";
  const std::string want = render_descriptions();
  // The temporary stream is closed at the end of this statement, so the read below sees the
  // complete new file. Binary mode on both sides keeps line ends untranslated for the exact
  // comparison.
  if (std::getenv("UPDATE_CONTROLS_DOC")) std::ofstream(path, std::ios::binary) << want;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream have;
  // If the file cannot be opened nothing is read, and the comparison fails against the rendered
  // text.
  have << in.rdbuf();
  EXPECT_EQ(have.str(), want) << path << " is out of date: rerun with UPDATE_CONTROLS_DOC=1";
}

}  // namespace
