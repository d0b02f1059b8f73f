// Flags, stub and keyword phrases through getstub and getopts.
#include <gtest/gtest.h>

#include "options/support/fixture.h"
#include "platform/texts.h"

namespace {

// The platform name is asked for at run time, so the expected text fits whichever platform runs
// the test. The report ends with an empty line, which the cases rely on when more output follows
// it.
std::string version_report() {
  return std::string("VORN/XPRESS 1.0 (") + platform_name() +
         "), driver(20220112), KEL2(20240106)\n\n";
}

// Compared as a whole, so the order of the flags and the tabs count too. After a bad flag the same
// text follows the diagnostic line.
const char* const usage_text =
    "usage: xpress [options] stub [-VORN] [<assignment> ...]\n"
    "\nOptions:\n"
    "\t--  {end of options}\n"
    "\t-=  {show name= possibilities}\n"
    "\t-?  {show usage}\n"
    "\t-bf {read boundsfile f}\n"
    "\t-e  {suppress echoing of assignments}\n"
    "\t-of {write .sol file to file f}\n"
    "\t-s  {write .sol file (without -VORN)}\n"
    "\t-v  {just show version}\n";

// One run of the child program: what goes in and the complete text that must come out.
struct phrase_case {
  // The words after the program name, in command-line order.
  std::vector<std::string> args;
  // Phrases supplied through the environment, or null when the case has none.
  const char* env;
  std::string expected;
};

// The bracketed tail of the output shows the state after parsing: the stub, the number of bad
// phrases and two option values, which stay at outlev=3 and maxtime=0 unless set. A bad phrase is
// counted and skipped, and the rest still apply: "outlevel=2" followed by "maxtime=4" ends with
// bad=1, outlev=3 and maxtime=4.
TEST(Getopts, PhrasesEchoAndDiagnostics) {
  // With -VORN the solver's name goes in front of the first output only, be it an echoed phrase or
  // the tail. In numeric diagnostics the star stands under the offending byte: in "outlev=2x" the
  // x has index 8, so eight blanks precede the star. A number that fails this way leaves its
  // option unchanged, whereas "outlev=" without a number sets it to 0.
  const phrase_case cases[] = {
      {{"stub.nl", "-VORN"}, nullptr, "XPRESS 1.0: [stub=stub bad=0 outlev=3 maxtime=0]"},
      {{".nl"}, nullptr, "[stub=.nl bad=0 outlev=3 maxtime=0]"},
      {{"s.nl.nl"}, nullptr, "[stub=s.nl bad=0 outlev=3 maxtime=0]"},
      {{"s", "-VORN", "outlev=2"},
       nullptr,
       "XPRESS 1.0: outlev=2\n[stub=s bad=0 outlev=2 maxtime=0]"},
      {{"s", "OUTLEV=2"}, nullptr, "OUTLEV=2\n[stub=s bad=0 outlev=2 maxtime=0]"},
      {{"s", "outlev = 2", "maxtime 5"},
       nullptr,
       "outlev = 2\nmaxtime 5\n[stub=s bad=0 outlev=2 maxtime=5]"},
      {{"s", "outlevel=2", "maxtime=4"},
       nullptr,
       "Unknown keyword \"outlevel\"\nmaxtime=4\n[stub=s bad=1 outlev=3 maxtime=4]"},
      {{"s", "outlev=?"}, nullptr, "outlev=3\n[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s", "outlev ?"}, nullptr, "outlev 3\n[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s"}, "outlev ?", "outlev 3\n[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s", "wantsol=?"}, nullptr, "wantsol=0\n[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s", "outlev="}, nullptr, "outlev=\n[stub=s bad=0 outlev=0 maxtime=0]"},
      {{"s", "outlev=2x", "maxtime=1"},
       nullptr,
       "\noutlev=2x\n        *\nBad character 'x' in numeric string \"2x\".\n"
       "maxtime=1\n[stub=s bad=1 outlev=3 maxtime=1]"},
      {{"s", "maxtime=12\x01"}, nullptr, "maxtime=12\n[stub=s bad=0 outlev=3 maxtime=12]"},
      {{"s", "maxtime=12\x7f"},
       nullptr,
       "\nmaxtime=12\x7f\n          *\nBad character '\\x7f' in numeric string \"12\x7f\".\n"
       "[stub=s bad=1 outlev=3 maxtime=0]"},
      // after digits only bytes up to 32 end the number
      {{"s",
        "maxtime=1\xe9"
        "9 outlev=1"},
       nullptr,
       "\nmaxtime=1\xe9"
       "9\n         *\nBad character '\\xe9' in numeric string \"1\xe9"
       "9\".\n"
       "outlev=1\n[stub=s bad=1 outlev=1 maxtime=0]"},
      // the environment comes first; later phrases override earlier ones
      {{"s", "outlev=2"},
       "outlev=4 maxtime=7",
       "outlev=4\nmaxtime=7\noutlev=2\n[stub=s bad=0 outlev=2 maxtime=7]"},
      // bytes of 128 and more separate words like blanks
      {{"s",
        "outlev\xa0"
        "2",
        "version\xff"
        "maxtime=3"},
       nullptr,
       "outlev\xa0"
       "2\nversion\xff\nmaxtime=3\n" +
           version_report() + "[stub=s bad=0 outlev=2 maxtime=3]"},
      {{"s", "zap\xa0outlev=1"},
       nullptr,
       "Unknown keyword \"zap\"\noutlev=1\n[stub=s bad=1 outlev=1 maxtime=0]"},
      {{"s", "zap=1 outlev=1"},
       nullptr,
       "Unknown keyword \"zap\"\noutlev=1\n[stub=s bad=1 outlev=1 maxtime=0]"},
      // version is reported after all phrases and does not consume the next
      {{"s", "version", "maxtime=2"},
       nullptr,
       "version\nmaxtime=2\n" + version_report() + "[stub=s bad=0 outlev=3 maxtime=2]"},
      {{"s"},
       "version maxtime=2",
       "version \nmaxtime=2\n" + version_report() + "[stub=s bad=0 outlev=3 maxtime=2]"},
      {{"s", "version", "version=0"},
       nullptr,
       "version\nversion=0\n[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s", "version=2x"},
       nullptr,
       "\nversion=2x\n         *\nBad character 'x' in numeric string \"2x\".\n"
       "[stub=s bad=1 outlev=3 maxtime=0]"},
      // a handler's bad value: scanning resumes at the next blank after r + 1
      {{"s"},
       "badval=zz maxtime=3",
       "Bad value in \"badval=z\"\nmaxtime=3\n[stub=s bad=1 outlev=3 maxtime=3]"},
      {{"s", "badval="}, nullptr, "Bad value in \"badval=\"\n[stub=s bad=1 outlev=3 maxtime=0]"},
      // a stub word holding "=" is also the first phrase
      {{"outlev=2", "maxtime=1"},
       nullptr,
       "outlev=2\nmaxtime=1\n[stub=outlev=2 bad=0 outlev=2 maxtime=1]"},
      {{"-e", "s", "outlev=2"}, nullptr, "[stub=s bad=0 outlev=2 maxtime=0]"},
      {{"s", "-VORNln", "outlev=2"}, nullptr, "[stub=s bad=0 outlev=2 maxtime=0]"},
      {{"s", "-VORNls"}, nullptr, "[stub=s bad=0 outlev=3 maxtime=0]"},
      {{"s", "-VORNls", "outlev=2", "maxtime=1"},
       nullptr,
       "XPRESS 1.0: outlev=2\nmaxtime=1\n[stub=s bad=0 outlev=2 maxtime=1]"},
      {{"--", "-s"}, nullptr, "[stub=-s bad=0 outlev=3 maxtime=0]"},
      {{}, nullptr, "[stub=(null) bad=0 outlev=3 maxtime=0]"},
      {{"-i"}, nullptr, "[stub=(null) bad=0 outlev=3 maxtime=0]"},
  };
  for (const auto& c : cases) {
    child_result r = fx_run(c.args, c.env);
    // The label puts the environment phrases before the arguments, the order in which they are
    // processed, so a failure names its whole input.
    std::string label = c.env ? c.env : "";
    for (const auto& a : c.args) label += " " + a;
    // Bad phrases do not change the exit status; they show only in the bad count and the messages.
    EXPECT_EQ(r.status, 0) << label;
    EXPECT_EQ(r.output, c.expected) << label;
  }
}

// The arguments are the same in each case, so only the message setting makes the difference. When
// it takes effect, parsing goes on: outlev=2 is applied without being echoed, and the version
// report comes before the tail. Otherwise -v reports and ends the run, so no tail appears.
TEST(Getopts, SolverMsgSilencesEchoAndDefersVersion) {
  const struct {
    // The value given to the child as its message setting. It is text, because part of the test is
    // how malformed numbers are treated.
    const char* solver_msg;
    std::string expected;
  } cases[] = {
      {"0", version_report() + "[stub=s bad=0 outlev=2 maxtime=0]"},
      {"2", version_report() + "[stub=s bad=0 outlev=2 maxtime=0]"},
      // odd, negative or not wholly a number: no effect, so -v reports at once
      {"1", version_report()},
      {"-2", version_report()},
      {"0x", version_report()},
  };
  for (const auto& c : cases) {
    child_result r = fx_run({"-v", "s", "outlev=2"}, nullptr, c.solver_msg);
    EXPECT_EQ(r.status, 0) << c.solver_msg;
    EXPECT_EQ(r.output, c.expected) << c.solver_msg;
  }
}

// None of these outputs has the bracketed tail, since the process ends before the options are
// processed. Requested information exits with 0 even when a stub follows; an unknown flag, or one
// lacking its argument such as a final -o, exits with 1 and names the flag before the usage text.
TEST(Getstub, PrintingAndBadFlagsExit) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string expected;
  } cases[] = {
      {{"-v"}, 0, version_report()},
      {{"--version", "s"}, 0, version_report()},
      {{"-?"}, 0, usage_text},
      {{"--help", "s"}, 0, usage_text},
      {{"-o"}, 1, std::string("xpress: bad option -o\n") + usage_text},
      {{"-x", "s"}, 1, std::string("xpress: bad option -x\n") + usage_text},
      {{"-"}, 1, std::string("xpress: bad option -\n") + usage_text},
      {{"--helpme"}, 1, std::string("xpress: bad option --helpme\n") + usage_text},
      {{"-u"}, 1, std::string("xpress: bad option -u\n") + usage_text},
  };
  for (const auto& c : cases) {
    // No environment phrases and no message setting are given, so the flags alone decide the
    // output.
    child_result r = fx_run(c.args);
    std::string label;
    for (const auto& a : c.args) label += " " + a;
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(r.output, c.expected) << label;
  }
}

// The question mark may be attached to the flag or be the next word, and both must give the same
// help.
TEST(Getstub, ImportHelp) {
  for (auto args : {std::vector<std::string>{"-i?"}, {"-i", "?", "s"}}) {
    child_result r = fx_run(args);
    EXPECT_EQ(r.status, 0);
    // Searching backwards from position 0 can match only at position 0, so this tests how the
    // output starts without scanning the rest.
    EXPECT_EQ(r.output.rfind("-i options:\n\t? {show -i options}\n\t- {do not import", 0), 0u);
    // Only the start and this closing remark are fixed; the text between them may change freely.
    // The line before the remark holds a single tab and must stay that way.
    EXPECT_NE(r.output.find("\n\t\n\t-ix and -i x are treated alike.\n"), std::string::npos);
  }
}

// Names are padded so that descriptions start at column 11, counted from 0: "outlev" gets five
// blanks and "maxtime" four. An entry without a description has no trailing blanks, as "version"
// shows. Continuation lines keep their own indentation, and an empty line closes each entry.
TEST(Getstub, KeywordListing) {
  child_result r = fx_run({"-="});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output,
            "badval=zz  always refuses\n\n"
            "maxtime    time limit\n\n"
            "outlev     message level:\n"
            "                        1 = all\n"
            "                5 = none\n"
            "           plain\n"
            " second\n\n"
            "version\n\n"
            "wantsol    solution report\n\n");
}

}  // namespace
