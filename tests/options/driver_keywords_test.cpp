// The driver's handlers through getopts: controls, files, flags and param.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "driver/keywords.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "support/child.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// In a child: an optimizer problem, a problem record, then getstub and
// getopts on "xpress stub" + phrases with the driver's table; then `after`.
child_result phrases(const std::vector<std::string>& words, const char* env = nullptr,
                     const std::function<void(int bad)>& after = {}) {
  // The handlers print and change the globals run and settings, and one of them can end the
  // process. Running every call in a child lets the text and exit status be captured, and each
  // case starts from untouched state.
  return run_child([&] {
    // The variable is either set or removed, so a value inherited from the surrounding shell
    // cannot add phrases to a case.
    if (env)
      setenv("xpress_options", env, 1);
    else
      unsetenv("xpress_options");
    unsetenv("solver_msg");
    // An abort gives a status other than 0, so a failed setup is not mistaken for a result of the
    // phrases.
    if (XPRSinit(nullptr) || XPRScreateprob(&run.prob)) std::abort();
    KEL_alloc();
    option_info oi{};
    oi.solver_name = "xpress";
    oi.options_env_name = "xpress_options";
    oi.keywords = driver_keywords;
    oi.keyword_count = driver_keyword_count;
    oi.echo_flags = 0x60;
    std::vector<std::string> w = words;
    w.insert(w.begin(), {"xpress", "stub"});
    std::vector<char*> av;
    // The pointers refer to the strings inside w, so w must not grow or change from here on. The
    // closing null ends the list as in a real argv.
    for (auto& s : w) av.push_back(s.data());
    av.push_back(nullptr);
    char** p = av.data();
    // getstub takes the address of p so that it can move it past the program name and the stub;
    // getopts then starts at the first phrase.
    getstub(&p, &oi);
    // The result counts the rejected phrases: three bad values in one call give 3. Parsing goes on
    // after each of them.
    int bad = getopts(p, &oi);
    if (after)
      after(bad);
    else
      fmt_print("[bad=%d]", bad);
  });
}

// The phrases of one call and the complete text they must print, including the closing [bad=N]
// from the default ending of phrases.
struct io_case {
  std::vector<std::string> words;
  std::string expected;
};

// Compares the whole output exactly, so echo, order and line ends all count. The status must be 0
// even for rejected phrases, since these are reported through the count and not through the exit
// code. The label joins the phrases to identify a failing case.
void check(const io_case* begin, const io_case* end, const char* env = nullptr) {
  for (auto* c = begin; c != end; ++c) {
    child_result r = phrases(c->words, env);
    std::string label;
    for (const auto& w : c->words) label += " " + w;
    EXPECT_EQ(r.status, 0) << label;
    EXPECT_EQ(r.output, c->expected) << label;
  }
}

TEST(DriverKeywords, Controls) {
  // An assignment is echoed as typed, while a query prints the stored number in its own format,
  // hence 1e-7 and then 1e-07. A refused value leaves the control alone: after maxnode=-1 the
  // query still gives 2147483647.
  const io_case cases[] = {
      {{"maxtime=?"}, "maxtime=0\n[bad=0]"},
      {{"maxtime ?"}, "maxtime=0\n[bad=0]"},
      {{"maxtime"}, "Expected a numeric value for maxtime, not \"\"\n[bad=1]"},
      {{"maxtime=5", "MAXTIME=?"}, "maxtime=5\nmaxtime=5\n[bad=0]"},
      {{"maxtime=abc", "maxnode=1"},
       "Expected a numeric value for maxtime, not \"abc\"\nmaxnode=1\n[bad=1]"},
      {{"maxnode=-1", "maxnode=?"},
       "The value -1 is not allowed for maxnode\nmaxnode=2147483647\n[bad=1]"},
      {{"feastol=?"}, "feastol=1e-06\n[bad=0]"},
      {{"feastol=1e-7", "feastol=?"}, "feastol=1e-7\nfeastol=1e-07\n[bad=0]"},
      {{"feastol=5"}, "The value 5 is not allowed for feastol\n[bad=1]"},
      {{"feastol=x", "miptol=2", "maxtime=y"},
       "Expected a numeric value for feastol, not \"x\"\nThe value 2 is not allowed for miptol\n"
       "Expected a numeric value for maxtime, not \"y\"\n[bad=3]"},
      // two keywords for one control
      {{"lpthreads=3", "concurrentthreads=?"}, "lpthreads=3\nconcurrentthreads=3\n[bad=0]"},
  };
  check(std::begin(cases), std::end(cases));
  // Only the bad token is quoted and skipped; the next phrase still applies.
  const io_case in_env[] = {{{"maxtime=?"},
                             "Expected a numeric value for maxtime, not \"abc\"\n"
                             "outlev=2\nmaxtime=0\n[bad=1]"}};
  // Phrases in the environment variable are handled before those on the command line, so the error
  // for abc and the echo of outlev come first, and the query then finds maxtime still at 0.
  check(std::begin(in_env), std::end(in_env), "maxtime=abc outlev=2");
}

TEST(DriverKeywords, Param) {
  // Successful param assignments print nothing, so most cases add a query to show the effect.
  // Controls go by number or by name in any case. A fraction for an integer control is cut with a
  // notice (1.5 becomes 1), while 7e2 is taken as 700. Inside quotes a doubled quote stands for
  // one. A name of 63 characters still reaches the lookup and 64 is oversize; a value of 1024
  // characters is oversize too.
  const io_case cases[] = {
      {{"param=8020=5", "maxtime=?"}, "maxtime=5\n[bad=0]"},
      {{"param=MaxTime=5", "maxtime=?"}, "maxtime=5\n[bad=0]"},
      {{"param=maxtime=?", "param=8020=?"}, "param=MAXTIME=0\nparam=8020=0\n[bad=0]"},
      {{"param=miprelstop=0.5", "miprelstop=?"}, "miprelstop=0.5\n[bad=0]"},
      {{"param=maxnode=1.5", "maxnode=?"}, "Assuming \"param=maxnode=1\".\nmaxnode=1\n[bad=0]"},
      {{"param=maxnode=7e2", "maxnode=?"}, "maxnode=700\n[bad=0]"},
      {{"param=TUNEROUTPUTPATH=\"a\"\"b\"", "param=TUNEROUTPUTPATH=?"},
       "param=TUNEROUTPUTPATH=\"a\"b\"\n[bad=0]"},
      {{"param=tuneroutputpath='it''s'", "param=6018=?"}, "param=6018=\"it's\"\n[bad=0]"},
      {{"param=TUNERSESSIONNAME=my run", "param=TUNERSESSIONNAME=?"},
       "param=TUNERSESSIONNAME=\"my run\"\n[bad=0]"},
      {{"param=TUNEROUTPUTPATH=\"abc"},
       "Missing closing '\"' in value for \"param=TUNEROUTPUTPATH=\".\n[bad=1]"},
      {{"param=TUNEROUTPUTPATH='abc"},
       "Missing closing \"'\" in value for \"param=TUNEROUTPUTPATH=\".\n[bad=1]"},
      {{"param=9999=1"}, "control param 9999 not found.\n[bad=1]"},
      {{"param=nosuch=1"}, "control param \"NOSUCH\" not found.\n[bad=1]"},
      {{"param=1001=1"}, "control param 1001 not found.\n[bad=1]"},
      {{"param=8020"}, "Expected '=' and a parameter value after param=8020, not \"\".\n[bad=1]"},
      {{"param=max time=1"},
       "Expected '=' and a parameter value after param=max, not \" time=1\".\n"
       "Unknown keyword \"time\"\n[bad=2]"},
      {{"param==1"}, "Expected a param name after \"param=\".\n[bad=1]"},
      {{"param"}, "Expected '=' and a parameter value after param , not \"\".\n[bad=1]"},
      {{"param=maxtime=5,outlev=1"}, "Unknown keyword \",outlev\"\n[bad=1]"},
      {{"param=maxtime="}, "Expected a value after \"param=maxtime=\".\n[bad=1]"},
      {{"param=maxtime=x"},
       "Expected a numeric value after \"param=maxtime=\", not \"x\".\n[bad=1]"},
      {{"param=maxtime=5x"},
       "Expected a numeric value after \"param=maxtime=\", not \"5x\".\n[bad=1]"},
      {{"param=" + std::string(64, 'a') + "=1"},
       "Oversize param name \"" + std::string(64, 'a') + "\".\n[bad=1]"},
      {{"param=" + std::string(63, 'a') + "=1"},
       "control param \"" + std::string(63, 'A') + "\" not found.\n[bad=1]"},
      {{"param=TUNEROUTPUTPATH=" + std::string(1024, 'x')},
       "Oversize value for \"param=TUNEROUTPUTPATH=\".\n[bad=1]"},
      {{"param=6018=" + std::string(1024, 'x')}, "Oversize value for \"param=6018=\".\n[bad=1]"},
  };
  check(std::begin(cases), std::end(cases));
}

TEST(DriverKeywords, ParamListsEveryControlInNameOrder) {
  child_result r = phrases({"param=?"});
  EXPECT_EQ(r.status, 0);
  const std::string& o = r.output;
  // The expected layout is an empty line, a line starting with the number of controls, a heading,
  // one line per control and the [bad=0] tail. This check makes the search from position 1 below
  // start on the count line.
  ASSERT_EQ(o.rfind("\n", 0), 0u);
  std::size_t eol = o.find('\n', 1);
  std::string first = o.substr(1, eol - 1);
  EXPECT_NE(first.find(" control parameters:"), std::string::npos) << first;
  // atoi reads the leading digits and stops at the text after them. The count is later compared
  // with the lines actually listed.
  int count = std::atoi(first.c_str());
  EXPECT_GT(count, 200);
  std::vector<std::string> names;
  std::size_t pos = o.find('\n', eol + 1) + 1;  // after the column heading
  // Each round takes the text up to the first blank as the name. The loop ends when no line end is
  // left, which leaves pos at the start of the tail, and the next check relies on that.
  for (std::size_t e; (e = o.find('\n', pos)) != std::string::npos; pos = e + 1)
    names.push_back(o.substr(pos, o.find(' ', pos) - pos));
  EXPECT_EQ(o.substr(pos), "[bad=0]");
  EXPECT_EQ(static_cast<int>(names.size()), count);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The leading line end ties the match to the start of a row, so a longer name that merely ends
  // in MAXTIME does not count.
  EXPECT_NE(o.find("\nMAXTIME "), std::string::npos);
  EXPECT_NE(o.find("   8020   0\n"), std::string::npos);
}

// Unlike maxnode=-1 given as a keyword, which is reported and counted, a value that the optimizer
// itself refuses through param ends the child with status 1.
TEST(DriverKeywords, ParamEndsTheRunWhenTheOptimizerRefuses) {
  child_result r = phrases({"param=maxnode=-5", "outlev=2"});
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 tests for a prefix. Only the start is compared, because the return code
  // that follows is not fixed here.
  EXPECT_EQ(r.output.rfind("Bug: surprise XPRSsetintcontrol failure (return ", 0), 0u) << r.output;
}

TEST(DriverKeywords, FileNames) {
  // The echo keeps the quotes as typed, whereas a query shows the stored name in double quotes.
  // The value '' clears a name, an empty value after '=' is an error, and a name with an unclosed
  // quote is accepted.
  const io_case cases[] = {
      {{"basisin="}, "rejecting basisin: no following file name\n[bad=1]"},
      {{"basisin=?"}, "basisin=\"\"\n[bad=0]"},
      {{"basisin=a.bas", "basisin=?"}, "basisin=a.bas\nbasisin=\"a.bas\"\n[bad=0]"},
      {{"basisin=a.bas", "basisin=''", "basisin=?"},
       "basisin=a.bas\nbasisin=''\nbasisin=\"\"\n[bad=0]"},
      {{"writeprob=\"my file.lp\"", "writeprob=?"},
       "writeprob=\"my file.lp\"\nwriteprob=\"my file.lp\"\n[bad=0]"},
      {{"logfile=\"unclosed", "logfile=?"}, "logfile=\"unclosed\nlogfile=\"unclosed\"\n[bad=0]"},
  };
  check(std::begin(cases), std::end(cases));
  // With no phrases on the command line everything comes from the variable. The callback prints
  // the stored values, which shows that the quotes around td are removed in the setting although
  // the echo keeps them.
  child_result r = phrases({}, "tunerdir='td' poolstub=p outlev=2", [](int bad) {
    fmt_print("[%d %s %s %d]", bad, settings.tunerdir, settings.poolstub, settings.outlev);
  });
  EXPECT_EQ(r.output, "tunerdir='td'\npoolstub=p\noutlev=2\n[0 td p 2]");
}

TEST(DriverKeywords, FlagsAndDriverSettings) {
  // Runs inside the child, after getopts, since the settings changed there are not visible in the
  // parent. Printing them is how they get back to the comparison.
  auto state = [](int bad) {
    fmt_print("[bad=%d flags=%s op=%d timing=%d iis=%d bestbound=%d outlev=%d mipstart=%d]", bad,
              settings.optimize_flags, static_cast<int>(settings.op), settings.timing, settings.iis,
              settings.bestbound,
              settings.outlev, settings.mipstartvalue);
  };
  // Algorithm flags can replace each other or add up: primal, barrier, dual ends as d alone, while
  // barrier, relax, network gives bln. X is what remains when none is given. Shortened and British
  // spellings also select the direction, and mipstart and mipstartvalue change the same setting.
  const struct {
    std::vector<std::string> words;
    const char* tail;
  } cases[] = {
      {{}, "[bad=0 flags=X op=0 timing=0 iis=0 bestbound=0 outlev=3 mipstart=1]"},
      {{"primal", "barrier", "dual"},
       "[bad=0 flags=d op=0 timing=0 iis=0 bestbound=0 outlev=3 mipstart=1]"},
      {{"barrier", "relax", "network"},
       "[bad=0 flags=bln op=0 timing=0 iis=0 bestbound=0 outlev=3 mipstart=1]"},
      {{"maximize"}, "[bad=0 flags=X op=1 timing=0 iis=0 bestbound=0 outlev=3 mipstart=1]"},
      {{"maxim", "minimise"},
       "[bad=0 flags=X op=2 timing=0 iis=0 bestbound=0 outlev=3 mipstart=1]"},
      {{"timing", "iis", "bestbound"},
       "[bad=0 flags=X op=0 timing=1 iis=1 bestbound=1 outlev=3 mipstart=1]"},
      {{"outlev=1", "mipstart=0"},
       "[bad=0 flags=X op=0 timing=0 iis=0 bestbound=0 outlev=1 mipstart=0]"},
      {{"mipstartvalue=0", "outlev=x"},
       "[bad=1 flags=X op=0 timing=0 iis=0 bestbound=0 outlev=3 mipstart=0]"},
  };
  for (const auto& c : cases) {
    child_result r = phrases(c.words, nullptr, state);
    std::string echoed;
    for (const auto& w : c.words)
      if (w != "outlev=x") echoed += w + "\n";
    // The rejected phrase is not echoed like the others but shown with a star under the offending
    // character: seven blanks put it below the x of outlev=x. The setting keeps its value of 3.
    if (c.words.size() == 2 && c.words[1] == "outlev=x")
      echoed += "\noutlev=x\n       *\nBad character 'x' in numeric string \"x\".\n";
    EXPECT_EQ(r.output, echoed + c.tail);
  }
}

}  // namespace
