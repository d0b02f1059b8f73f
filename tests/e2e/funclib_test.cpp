// Function libraries as the driver finds, loads and lists them (-i, -u and
// the environment), and problem files that call their functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

// FUNCLIB_DIR has to be a string supplied by the build. The paths below are made from libs, so
// libs must stay first: globals of one source file are initialized in the order they are written.
const std::string libs = FUNCLIB_DIR;
const std::string two = libs + "/funclib_two.so";
const std::string again = libs + "/funclib_again.so";
const std::string empty = libs + "/funclib_empty.so";
const std::string noentry = libs + "/funclib_noentry.so";

// The settings under test must not come from the environment the tests run in.
const bool env_cleared = [] {
  // Runs while the globals are initialized, before main starts the tests. A case that wants one of
  // these settings hands it over through env.
  for (const char* v : {"vorn_funclibs", "VORNFUNC", "randseed"}) ::unsetenv(v);
  return true;
}();

// How the registrations in funclib_two appear in the listing: alpha's argument count of 2 as two
// arguments, beta's count of -2 as at least 1. The third one, "ignored", has type 2 and must not
// show up.
const char* const two_listed =
    "Available nonstandard functions:\n"
    "\talpha(2 real args)\n"
    "\tbeta(at least 1 arg)\n";

// -u lists only when the flags are not empty: -v with solver_msg=0 sets one.
program_result list(std::vector<std::string> args, std::vector<std::string> env = {},
                    const std::string& cwd = "") {
  // The caller's flags end up between -v and -u, so {"-i", two} becomes xpress -v -i two -u.
  args.insert(args.begin(), {"xpress", "-v"});
  args.push_back("-u");
  env.insert(env.end(), {"solver_msg=0", "xpress_options="});
  return run_xpress(args, {cwd, env});
}

void copy(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

TEST(FuncLibs, DuplicateIsDroppedAndAnEmptyLibraryUnloadedAtOnce) {
  // One -i value names three libraries, separated by newlines. funclib_again loses alpha to the
  // library loaded before it but keeps gamma, which therefore follows beta in the listing. It sets
  // no exit callback, so it adds no exit line.
  program_result r = list({"-i", two + "\n" + again + "\n" + empty});
  EXPECT_EQ(r.status, 0);
  // The empty library's exit callback runs when it is unloaded, before the
  // listing; the others' run at the end of the process.
  EXPECT_EQ(r.out,
            "two: seed 1\n"
            "addfunc: duplicate function alpha\n"
            "empty: exit\n" +
                std::string(two_listed) +
                "\tgamma(1 real arg)\n"
                "two: exit\n");
}

TEST(FuncLibs, WhereLibrariesAreFound) {
  temp_dir d;
  const std::string fallback = d.path() + "/fallback";
  std::filesystem::create_directory(fallback);
  // A directory given to -i is expected to yield the vornfunc.so inside it. The copy next to it
  // serves the runs whose current directory is d.
  copy(two, fallback + "/vornfunc.so");
  copy(two, d.path() + "/vornfunc.so");
  // Neither tagged.so nor tagged_32.so is created, so the two cases naming them can print two_run
  // only by reaching this copy.
  copy(two, d.path() + "/tagged_64.so");
  const std::string not_elf = d.write("text.so", "not a library\n");
  // Each copy holds the same code, so this is the whole output wherever it was found. Where two
  // settings compete, the losing one names funclib_again, whose listing would differ.
  const std::string two_run = "two: seed 1\n" + std::string(two_listed) + "two: exit\n";
  const std::string none = "Available nonstandard functions: none\n";
  const struct {
    const char* what;
    std::vector<std::string> args, env;
    std::string cwd, out;
  } cases[] = {
      {"quoted on one line",
       {"-i", "'" + empty + "' \"" + two + "\""},
       {},
       "",
       "empty: exit\n" + two_run},
      {"relative to the current directory", {"-ifunclib_two.so"}, {}, libs, two_run},
      {"directory fallback", {"-i", fallback}, {}, "", two_run},
      {"relative directory", {"-i", "fallback"}, {}, d.path(), two_run},
      {"default in the current directory", {}, {}, d.path(), two_run},
      {"no default elsewhere", {}, {}, libs, none},
      {"- loads nothing", {"-i-"}, {}, d.path(), none},
      {"empty setting loads nothing", {}, {"vorn_funclibs="}, d.path(), none},
      {"_64 tried second", {"-i", d.path() + "/tagged.so"}, {}, "", two_run},
      {"_32 taken as _64", {"-i", d.path() + "/tagged_32.so"}, {}, "", two_run},
      {"vorn_funclibs before VORNFUNC",
       {},
       {"vorn_funclibs=" + two, "VORNFUNC=" + again},
       "",
       two_run},
      {"VORNFUNC", {}, {"VORNFUNC='" + two + "'"}, "", two_run},
      {"-i before the environment", {"-i", two}, {"vorn_funclibs=" + again}, "", two_run},
      {"missing file",
       {"-i", "nonesuch.so"},
       {},
       libs,
       "Cannot find library \"nonesuch.so\".\n" + none},
      {"directory without the library",
       {"-i", libs},
       {},
       "",
       "Cannot find library \"" + libs + "\".\n" + none},
      {"no entry", {"-i", noentry}, {}, "", "Could not find funcadd in " + noentry + "\n" + none},
      {"not a library",
       {"-i", not_elf},
       {},
       "",
       "Cannot load library \"" + not_elf + "\".\n" + none},
  };
  for (const auto& c : cases) {
    program_result r = list(c.args, c.env, c.cwd);
    // A library that is missing, cannot be loaded or has no entry shows up in the output only; the
    // run must still end with 0.
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
}

TEST(FuncLibs, RandseedMustBeAWholeNonzeroNumber) {
  // A refused value falls back to seed 1. 4294967297 is 2^32 + 1, which cut to 32 bits would also
  // give 1, so the last case tells a full-width seed from both a cut and a refused one.
  const struct {
    const char* value;
    const char* seed;
  } cases[] = {{"17", "17"}, {"17x", "1"}, {"0", "1"}, {"", "1"}, {"4294967297", "4294967297"}};
  for (const auto& c : cases) {
    program_result r = list({"-i", two}, {std::string("randseed=") + c.value});
    // Compares just the first line, which show_seed prints while the library registers its
    // functions, ahead of the listing.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), std::string("two: seed ") + c.seed) << c.value;
  }
}

// minimize alpha(x0, x1) subject to x0 + x1 >= 1, for a function named `f`.
std::string calling(const std::string& f) {
  // The F0 line gives function 0 its name and two arguments, the count alpha is registered with,
  // and f0 2 in the objective calls it on v0 and v1. Only the name varies, so a different outcome
  // comes from the lookup alone.
  return "g3 1 1 0\n 2 1 1 0 0 0\n 0 1\n 0 0\n 0 2 0\n 0 1 0 1\n 0 0 0 0 0\n 2 0\n 0 0\n"
         " 0 0 0 0 0\n"
         "F0 0 2 " +
         f +
         "\nC0\nn0\nO0 0\nf0 2\nv0\nv1\nr\n2 1\nb\n0 0 1\n0 0 1\nk1\n1\n"
         "J0 2\n0 1\n1 1\n";
}

TEST(FuncLibs, ProblemCallingALoadedFunctionIsReadThenRefused) {
  temp_dir d;
  const std::string known = d.write("known.nl", calling("alpha"));
  const std::string unknown = d.write("unknown.nl", calling("nosuch"));
  // A function that is found gets the problem past the reader, and the solver side then refuses
  // it. A name that no library supplies stops the run earlier, whether a library was loaded or
  // not. Both ends give status 4, so the text has to tell them apart.
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"-i", two, known}, "cannot handle a non-quadratic nonlinear"},
      {{"-i", two, unknown}, "\nfunction nosuch not available\n"},
      {{"-i-", known}, "function alpha not available\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "xpress");
    program_result r = run_xpress(args, {"", {"xpress_options=", "solver_msg="}});
    EXPECT_EQ(r.status, 4) << c.args.back();
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace
