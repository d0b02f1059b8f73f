// The problem header: every way the ten lines can be wrong, as the driver
// reports them, and the stub-to-file-name rules.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace {

using lines = std::array<std::string, 10>;

// Two variables, one constraint and one objective. Nothing follows the tenth line, and a run on it
// must still end quietly with status 0, so what a case prints comes from the line it changed.
const lines good = {"g3 1 1 0", " 2 1 1 0 0", " 0 0", " 0 0", " 0 0 0",
                    " 0 0 0 1", " 0 0 0 0 0", " 0 0", " 0 0", " 0 0 0 0 0"};

std::string join(const lines& l, const std::string& eol = "\n") {
  std::string s;
  for (const auto& x : l) s += x + eol;
  return s;
}

// Numbers count from 1, as in the driver's messages, and must lie in 1 to 10 because the array
// access is unchecked. The changes go into a copy, so good stays intact for the next case.
lines with(std::initializer_list<std::pair<int, std::string>> changes) {
  lines l = good;
  for (const auto& [no, text] : changes) l[no - 1] = text;
  return l;
}

std::string count_msg(int line, int got, int wanted) {
  // The name t.nl is fixed here because run_on writes the problem under it.
  return "xpress: error reading line " + std::to_string(line) + " of t.nl:\n\tgot only " +
         std::to_string(got) + " integers; wanted " + std::to_string(wanted) + "\n";
}

struct header_case {
  const char* what;
  std::string file;
  // The complete expected output, not a part of it; empty means that the header is accepted
  // without a word.
  std::string out;
  int status;
};

// A run that reads the header and, when it is good, solves quietly: only the
// header's diagnostics reach the output.
program_result quiet_run(const std::string& dir, const std::string& stub) {
  // Running inside dir lets a relative stub find its file, and the messages then show plain names
  // such as t.nl rather than the path of a temporary directory.
  return run_xpress({"xpress", stub, "outlev=5", "wantsol=8"}, {dir, {"solver_msg=0"}});
}

program_result run_on(const std::string& file_text, const std::string& stub = "t") {
  temp_dir dir;
  dir.write("t.nl", file_text);
  return quiet_run(dir.path(), stub);
}

TEST(Header, EdgeCases) {
  // Start of the message for impossible dimensions; each case adds its own M, N and NO.
  const std::string jacdim = "xpress: jacdim: got M = ";
  const std::string binfmt =
      "xpress: error reading line 6 of t.nl:\n\tUnrecognized binary format.\n";
  const header_case cases[] = {
      {"valid header", join(good), "", 0},
      {"no options", join(with({{1, "g"}})), "", 0},
      {"nine options", join(with({{1, "g9 1 1 0 0 0 0 0 0 0"}})), "", 0},
      {"ten options", join(with({{1, "g10"}})), "vorn_options = 10 is too large\n", 1},
      {"option real", join(with({{1, "g3 0 3 0 1.5"}})), "", 0},
      {"binary letters", join(with({{1, "b3 1 1 0"}})), "", 0},
      {"unknown letter", join(with({{1, "x3 1 1 0"}})), jacdim + "0, N = 0, NO = 0\n", 1},
      {"line 2 two numbers", join(with({{2, " 2 1"}})), count_msg(2, 2, 3), 1},
      {"line 2 three numbers", join(with({{2, " 2 1 1"}})), "", 0},
      {"line 2 trailing comment", join(with({{2, " 2 1 1 0 0 # vars"}})), "", 0},
      {"line 3 one number", join(with({{3, " 0"}})), count_msg(3, 1, 2), 1},
      {"line 4 one number", join(with({{4, " 0"}})), count_msg(4, 1, 2), 1},
      {"line 5 one number", join(with({{5, " 0"}})), count_msg(5, 1, 2), 1},
      {"line 6 one number", join(with({{6, " 0"}})), count_msg(6, 1, 2), 1},
      {"short line 5, short line 7", join(with({{5, " 0 0"}, {7, " 0 0"}})), "", 0},
      {"short line 5, one number on line 7", join(with({{5, " 0 0"}, {7, " 0"}})),
       count_msg(7, 1, 2), 1},
      {"long line 5 needs long line 7", join(with({{7, " 0 0"}})), count_msg(7, 2, 5), 1},
      {"line 8 one number", join(with({{8, " 2"}})), count_msg(8, 1, 2), 1},
      // Counts beyond 32 bits that the file cannot hold: refused before the
      // driver sizes its arrays by them.
      {"line 8 beyond 32 bits", join(with({{8, " 3000000000 5000000000"}})),
       "xpress: jacdim: got 3e+09 Jacobian nonzeros in a file of 96 bytes\n", 1},
      {"line 9 one number", join(with({{9, " 0"}})), count_msg(9, 1, 2), 1},
      {"line 10 four numbers", join(with({{10, " 0 0 0 0"}})), count_msg(10, 4, 5), 1},
      {"arith kind 1", join(with({{6, " 0 0 1"}})), "", 0},
      {"arith kind 2", join(with({{1, "b"}, {6, " 0 0 2 1"}})), "", 0},
      {"arith kind 3", join(with({{6, " 0 0 3"}})), binfmt, 1},
      {"arith kind -1", join(with({{6, " 0 0 -1 0"}})), binfmt, 1},
      {"no variables", join(with({{2, " 0 1 1"}})), jacdim + "1, N = 0, NO = 1\n", 1},
      {"negative constraints", join(with({{2, " 2 -1 1"}})), jacdim + "-1, N = 2, NO = 1\n", 1},
      {"negative objectives", join(with({{2, " 2 1 -1"}})), jacdim + "1, N = 2, NO = -1\n", 1},
      // Negative counts the dimension check lets through reach the reader's
      // own checks, not the driver's array sizing.
      {"negative logical constraints", join(with({{2, " 2 1 1 0 0 -3"}})),
       "edagread: nc = 1, no = 1, nlcon = -3\n", 5},
      {"negative Jacobian count", join(with({{8, " -5 0"}})), "", 0},
      {"long line 1 is cut", join(with({{1, "g3 1 1 0" + std::string(100, ' ') + "#"}})), "", 0},
      {"numbers past column 79 are dropped", join(with({{2, std::string(79, ' ') + "2 1 1"}})),
       count_msg(2, 0, 3), 1},
      {"carriage return and newline", join(good, "\r\n"), "", 0},
      {"carriage returns only", join(good, "\r"), "", 0},
      {"doubled carriage returns", join(good, "\r\r\n"), "", 0},
      {"empty file", "", "Premature end of file, line 1 of t.nl\n", 1},
      {"ends after line 4", "g3 1 1 0\n 2 1 1\n 0 0\n 0 0\n",
       "Premature end of file, line 5 of t.nl\n", 1},
      {"line 5 without newline", "g3 1 1 0\n 2 1 1\n 0 0\n 0 0\n 0 0 0",
       "Premature end of file, line 5 of t.nl\n", 1},
      {"line 10 without newline", join(good).substr(0, join(good).size() - 1),
       "Premature end of file, line 10 of t.nl\n", 1},
  };
  for (const auto& c : cases) {
    program_result r = run_on(c.file);
    // Standard output must match in full and standard error must stay empty, so a diagnostic sent
    // to the wrong stream fails as well.
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
  }
}

struct stub_case {
  const char* what;
  // Name and text of each file to create before the run; names are relative to the run's
  // directory.
  std::vector<std::pair<std::string, std::string>> files;
  std::string stub;
  std::string out;
  int status;
};

TEST(Header, StubToFileName) {
  // The bad header shows which file was opened. With good text in t.nl and bad text in t.nl.nl,
  // the complaint about ten options can come only from the second.
  const std::string ok = join(good), bad = join(with({{1, "g10"}}));
  const std::string too_many = "vorn_options = 10 is too large\n";
  // Traced for t.nl.nl: one .nl comes off and leaves t.nl, then t.nl.nl is tried and after it
  // t.nl, the name a failure reports. A bare .nl is not stripped, so .nl.nl is wanted even though
  // .nl exists.
  const stub_case cases[] = {
      {"stub gets .nl", {{"t.nl", ok}}, "t", "", 0},
      {"a stub ending in .nl loses it first", {{"t.nl", ok}}, "t.nl", "", 0},
      {"stub.nl.nl falls back to stub.nl", {{"t.nl", ok}}, "t.nl.nl", "", 0},
      {"stub.nl.nl is tried first", {{"t.nl", ok}, {"t.nl.nl", bad}}, "t.nl.nl", too_many, 1},
      {"trailing blanks are dropped", {{"t.nl", ok}}, "t   ", "", 0},
      {"nothing to open", {}, "t", "xpress: can't open t.nl\n", 1},
      {"message names the last name tried", {}, "t.nl.nl", "xpress: can't open t.nl\n", 1},
      {"a stub of just .nl gets a suffix", {{".nl", ok}}, ".nl", "xpress: can't open .nl.nl\n", 1},
      {"stub in a directory", {{"d/t.nl", ok}}, "d/t", "", 0},
  };
  for (const auto& c : cases) {
    temp_dir dir;
    for (const auto& [name, text] : c.files) {
      // Creates the part before the first slash, so a case can place its file one directory deep:
      // d/t.nl needs d.
      if (name.find('/') != std::string::npos)
        std::filesystem::create_directories(dir.path() + "/" + name.substr(0, name.find('/')));
      dir.write(name, text);
    }
    program_result r = quiet_run(dir.path(), c.stub);
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.status, c.status) << c.what;
  }
}

TEST(Header, ExampleProblemReads) {
  temp_dir dir;
  // A real problem with a body after its header, unlike the cases above. The temporary directory
  // serves only as the current directory of the run.
  program_result r = quiet_run(dir.path(), TEST_DATA "/../examples/diet");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
