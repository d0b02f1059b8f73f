// Flags and keyword phrases as the modeling system and a person give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_program.h"

namespace {

// A private copy of the diet example: runs with -VORN write diet.sol beside it,
// which must not land in the source tree or race with other tests.
std::string diet_copy() {
  static temp_dir dir;
  for (const char* ext : {".nl", ".row", ".col"}) {
    std::filesystem::copy_file(std::string(TEST_DATA "/../examples/diet") + ext,
                               dir.path() + "/diet" + ext,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return dir.path() + "/diet";
}
const std::string diet = diet_copy();

std::string golden(const char* name) {
  std::ifstream f(std::string(TEST_DATA "/e2e/golden/") + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// No phrases or quieting from the environment the tests run in.
program_result xpress(std::vector<std::string> args, std::vector<std::string> env = {}) {
  for (std::string name : {"xpress_options=", "solver_msg="}) {
    bool given = false;
    for (const auto& e : env) given = given || e.rfind(name, 0) == 0;
    if (!given) env.push_back(name);
  }
  args.insert(args.begin(), "xpress");
  return run_xpress(args, {"", env});
}

// What a run without -VORN printed before its solve report, which starts a
// line with the banner.
std::string before_report(const std::string& out) {
  std::size_t at = out.rfind("\nXPRESS ");
  if (at != std::string::npos) return out.substr(0, at + 1);
  return out.rfind("XPRESS ", 0) == 0 ? "" : out;
}

TEST(Options, GoldenUsageListingAndVersion) {
  const struct {
    std::vector<std::string> args;
    const char* file;
  } cases[] = {
      {{"-?"}, "usage.txt"},
      {{"--help"}, "usage.txt"},
      {{"-="}, "keywords.txt"},
      {{"-v"}, "version.txt"},
      {{"--version", diet}, "version.txt"},
  };
  for (const auto& c : cases) {
    program_result r = xpress(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, golden(c.file)) << c.args[0];
    EXPECT_EQ(r.err, "");
  }
}

TEST(Options, BadFlagsPrintTheUsage) {
  for (const char* flag : {"-x", "-u", "--verbose"}) {
    program_result r = xpress({flag, diet});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "xpress: bad option " + std::string(flag) + "\n" + golden("usage.txt"));
  }
  program_result r = xpress({"-o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "xpress: bad option -o\n" + golden("usage.txt"));
}

TEST(Options, PhrasesFromTheEnvironmentThenTheCommandLine) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string out;
  } cases[] = {
      {{diet, "OUTLEV=2", "maxtime 5", "maxtime=?"}, {}, 0, "OUTLEV=2\nmaxtime 5\nmaxtime=5\n"},
      {{diet, "maxtime=?"},
       {"xpress_options=maxtime=7 outlev=2"},
       0,
       "maxtime=7\noutlev=2\nmaxtime=7\n"},
      {{diet, "outlev=?", "outlev ?"}, {}, 0, "outlev=3\noutlev 3\n"},
      {{diet, "param=8020=5", "param=MaxTime=6", "maxtime=?"}, {}, 0, "maxtime=6\n"},
      {{diet, "param=miprelstop=0.5", "miprelstop=?"}, {}, 0, "miprelstop=0.5\n"},
      {{diet, "param=maxnode=1.5", "maxnode=?"},
       {},
       0,
       "Assuming \"param=maxnode=1\".\nmaxnode=1\n"},
      {{diet, "basisout=", "basisout=b.bas", "basisout=\"\"", "basisout=?"},
       {},
       1,
       "rejecting basisout: no following file name\nbasisout=b.bas\nbasisout=\"\"\n"
       "basisout=\"\"\n"},
      // every bad phrase is reported before the run ends with status 1
      {{diet, "outlevel=2", "outlev=2x", "maxtime=abc", "outlev=4", "param=nosuch=1"},
       {},
       1,
       "Unknown keyword \"outlevel\"\n\noutlev=2x\n        *\n"
       "Bad character 'x' in numeric string \"2x\".\n"
       "Expected a numeric value for maxtime, not \"abc\"\noutlev=4\n"
       "control param \"NOSUCH\" not found.\n"},
      // version waits for the other phrases; version=0 takes it back
      {{diet, "version", "version=0", "maxtime=1"}, {}, 0, "version\nversion=0\nmaxtime=1\n"},
  };
  for (const auto& c : cases) {
    program_result r = xpress(c.args, c.env);
    std::string label;
    for (const auto& a : c.args) label += " " + a;
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(before_report(r.out), c.out) << label;
    EXPECT_EQ(r.err, "") << label;
  }
}

TEST(Options, HighBytesSeparateWords) {
  program_result r = xpress({diet,
                             "maxtime\xa0"
                             "3",
                             "version\xe9maxnode=9", "maxnode=?"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(before_report(r.out),
            "maxtime\xa0"
            "3\nversion\xe9\nmaxnode=9\nmaxnode=9\n" +
                golden("version.txt"));
}

TEST(Options, VersionAfterThePhrases) {
  program_result r = xpress({diet, "version", "maxtime=2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(before_report(r.out), "version\nmaxtime=2\n" + golden("version.txt"));
  // With solver_msg even, -v waits for the end of the phrases and nothing is echoed.
  r = xpress({"-v", diet, "maxtime=2"}, {"solver_msg=0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(before_report(r.out), golden("version.txt"));
}

TEST(Options, BannerPrefixWithVorn) {
  program_result plain = xpress({diet + ".nl", "-VORN", "maxtime=2", "outlev=2"});
  program_result ls = xpress({diet, "-VORNls", "maxtime=2", "outlev=2"});
  program_result ls_quiet = xpress({diet, "-VORNls"});
  program_result ln = xpress({diet, "-VORNln", "maxtime=2"});
  std::string banner = golden("version.txt").substr(5);  // after "VORN/"
  banner = banner.substr(0, banner.find(" (")) + ": ";
  EXPECT_EQ(plain.out, banner + "maxtime=2\noutlev=2\n");
  EXPECT_EQ(ls.out, banner + "maxtime=2\noutlev=2\n");
  EXPECT_EQ(ls_quiet.out, "");
  EXPECT_EQ(ln.out, "");
  for (const auto* r : {&plain, &ls, &ls_quiet, &ln}) EXPECT_EQ(r->status, 0);
}

}  // namespace
