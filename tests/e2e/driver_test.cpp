// The driver's start: banner and version text, the lone-flag path, usage.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/run_program.h"

namespace {

// A dotted version number such as 1.0.0 somewhere in s.
bool has_dotted_version(const std::string& s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i])) && s[i + 1] == '.' &&
        std::isdigit(static_cast<unsigned char>(s[i + 2])))
      return true;
  return false;
}

TEST(Driver, LoneVersionFlagReportsTheBanner) {
  program_result r = run_xpress({"xpress", "-v"});
  EXPECT_EQ(r.status, 0);
  // "VORN/XPRESS <text>(<version>)", then the platform.
  std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_EQ(first.rfind("VORN/XPRESS ", 0), 0u) << r.out;
  EXPECT_NE(first.find(")"), std::string::npos) << r.out;
  EXPECT_TRUE(has_dotted_version(first)) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(Driver, NoStubPrintsUsage) {
  program_result r = run_xpress({"xpress"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("usage: xpress [options] stub [-VORN] [<assignment> ...]\n", 0), 0u)
      << r.out;
}

TEST(Driver, VornRunStartsWithTheBannerPrefix) {
  // The prefix stays on the terminal until the solution file is written; then
  // backspaces take it back.
  temp_dir dir;
  program_result r = run_xpress({"xpress", "-o", dir.path() + "/diet.sol",
                                 std::string(TEST_DATA) + "/../examples/diet", "-VORN"});
  EXPECT_EQ(r.status, 0);
  std::size_t end = r.out.find("): ");
  ASSERT_NE(end, std::string::npos) << r.out;
  std::string prefix = r.out.substr(0, end + 3);
  EXPECT_EQ(prefix.rfind("XPRESS ", 0), 0u) << r.out;
  EXPECT_EQ(r.out, prefix + std::string(prefix.size(), '\b'));
}

}  // namespace
