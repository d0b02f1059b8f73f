// The driver's start: banner and version text, the lone-flag path, usage.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/run_program.h"

namespace {

TEST(Driver, LoneVersionFlagReportsTheBanner) {
  program_result r = run_xpress({"xpress", "-v"});
  EXPECT_EQ(r.status, 0);
  // "VORN/XPRESS <text>(<version>)": a dotted version inside.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("^VORN/XPRESS [^\n]*\\([^\n)]*\\)")))
      << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(Driver, NoStubPrintsUsage) {
  program_result r = run_xpress({"xpress"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("usage: xpress [options] stub [-VORN] [<assignment> ...]\n", 0), 0u)
      << r.out;
}

TEST(Driver, VornRunStartsWithTheBannerPrefix) {
  program_result r = run_xpress({"xpress", TEST_DATA "/../examples/diet", "-VORN"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::regex_match(r.out, std::regex("XPRESS [^\n]*\\): "))) << r.out;
}

}  // namespace
