// Where getstub puts what the flags say.
#include <gtest/gtest.h>

#include "options/support/fixture.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"

namespace {

// getstub only, then the record fields it sets.
child_result stub_fields(std::vector<std::string> args) {
  // getstub works on the global current problem and may end the process, so it runs in a child,
  // and the result is read back as printed text.
  return run_child([&] {
    // The record starts zeroed, so fields that no flag touches print as 0 or as a dash.
    static KEL k{};
    cur_KEL = &k;
    // The program name has to go in before the pointers are collected, because inserting may move
    // the strings they would point into.
    args.insert(args.begin(), "xpress");
    std::vector<char*> av;
    for (auto& w : args) av.push_back(w.data());
    // getstub is given no count, so this null pointer is what marks the end of the words.
    av.push_back(nullptr);
    option_info oi = fx_info();
    char** p = av.data();
    // getstub receives the address of p and advances it; afterwards p stands at the first word
    // left for getopts, printed as "next".
    char* stub = getstub(&p, &oi);
    fmt_print(
        "stub=%s next=%s vorn=%d bnd=%s out=%s imp=%s wantsol=%d echo=%#x flags=%d "
        "pending=%d/%d",
        stub ? stub : "-", *p ? *p : "-", k.vorn_flag, k.bounds_file ? k.bounds_file : "-",
        k.output_file ? k.output_file : "-", k.import_libs ? k.import_libs : "-", oi.wantsol,
        oi.echo_flags, oi.flags, oi.pending_prefix, k.pending_prefix_len);
  });
}

// The echo field is a set of bits: -e turns 0x65 into 0x64 by clearing the lowest one. The pending
// value of 12 is the length of "XPRESS 1.0: ", the prefix already printed. A stub word holding "="
// stays in place as the next word, so a -VORN behind it is not taken as the flag.
TEST(Getstub, FlagsAndStub) {
  const struct {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"-o", "x.sol", "s"},
       "stub=s next=- vorn=0 bnd=- out=x.sol imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-ox.sol", "s"},
       "stub=s next=- vorn=0 bnd=- out=x.sol imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-b", "f.bnd", "s"},
       "stub=s next=- vorn=0 bnd=f.bnd out=- imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-bf.bnd", "s"},
       "stub=s next=- vorn=0 bnd=f.bnd out=- imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-i", "lib.dll", "s"},
       "stub=s next=- vorn=0 bnd=- out=- imp=lib.dll wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-i-", "s"},
       "stub=s next=- vorn=0 bnd=- out=- imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"-s", "-e", "s", "a=1"},
       "stub=s next=a=1 vorn=0 bnd=- out=- imp=- wantsol=1 echo=0x64 flags=0 pending=0/0"},
      {{"s.nl", "-VORN", "a=1"},
       "XPRESS 1.0: stub=s next=a=1 vorn=1 bnd=- out=- imp=- wantsol=0 echo=0x65 flags=0 "
       "pending=12/12"},
      {{"s", "-VORNln"},
       "stub=s next=- vorn=1 bnd=- out=- imp=- wantsol=0 echo=0x10 flags=0 pending=0/0"},
      {{"s", "-VORNls"},
       "stub=s next=- vorn=1 bnd=- out=- imp=- wantsol=0 echo=0x80 flags=0 pending=0/0"},
      {{"s", "-VORNx"},
       "XPRESS 1.0: stub=s next=- vorn=1 bnd=- out=- imp=- wantsol=0 echo=0x65 flags=0 "
       "pending=12/12"},
      {{"s", "-V"},
       "stub=s next=-V vorn=0 bnd=- out=- imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
      {{"a=1", "-VORN"},
       "stub=a=1 next=a=1 vorn=0 bnd=- out=- imp=- wantsol=0 echo=0x65 flags=0 pending=0/0"},
  };
  for (const auto& c : cases) {
    child_result r = stub_fields(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, c.expected) << c.args[0];
  }
}

TEST(Getstub, WithoutProblemRecord) {
  child_result r = run_child([] {
    // Cleared explicitly, so the outcome does not depend on what the parent process had set.
    cur_KEL = nullptr;
    char a0[] = "xpress";
    char* av[] = {a0, nullptr};
    char** p = av;
    option_info oi = fx_info();
    getstub(&p, &oi);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "\n*** getstub called before KEL_alloc, jacdim, or jacpdim\n");
}

// Not even a program name is present. getstub must return null and leave p where it was, since
// stepping on would pass the terminator.
TEST(Getstub, EmptyArgumentVector) {
  child_result r = run_child([] {
    static KEL k{};
    cur_KEL = &k;
    char* av[] = {nullptr};
    char** p = av;
    option_info oi = fx_info();
    char* stub = getstub(&p, &oi);
    fmt_print("%s %d", stub ? stub : "-", p == av);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "- 1");
}

// A name must match in full: neither the shorter "outle" nor the longer "outlevel" finds outlev.
// Blanks around "=" are skipped, and a byte such as 0x80 separates like a blank.
TEST(FindKeyword, BinarySearchFoldsCaseAndStopsAtEquals) {
  option_info oi = fx_info();
  const struct {
    const char* in;
    const char* name;  // null: not found
    const char* value;
    const char* sep;
  } cases[] = {
      {"outlev=3", "outlev", "3", "="},
      {"OutLev = 3", "outlev", "3", "="},
      {"outlev 3", "outlev", "3", " "},
      {"outlev", "outlev", "", " "},
      {"outle=3", nullptr, nullptr, nullptr},
      {"outlevel", nullptr, nullptr, nullptr},
      {"badval", "badval", "", " "},
      {"wantsol\t=\t1", "wantsol", "1", "="},
      {"zzz", nullptr, nullptr, nullptr},
      {"a", nullptr, nullptr, nullptr},
      {"=", nullptr, nullptr, nullptr},
      {"version\x80"
       "2",
       "version", "2", " "},
  };
  for (const auto& c : cases) {
    // EXPECT_STREQ tells null from an empty string, so a lookup that forgets to set the value
    // fails even where "" is expected.
    const char* v = nullptr;
    // The same option record serves all cases; without this reset a separator left by the previous
    // case could hide a missing one.
    oi.assign_sep = nullptr;
    const keyword* kw = find_keyword(&oi, c.in, &v);
    if (!c.name) {
      EXPECT_EQ(kw, nullptr) << c.in;
      continue;
    }
    ASSERT_NE(kw, nullptr) << c.in;
    EXPECT_STREQ(kw->name, c.name);
    EXPECT_STREQ(v, c.value) << c.in;
    EXPECT_STREQ(oi.assign_sep, c.sep) << c.in;
  }
}

}  // namespace
