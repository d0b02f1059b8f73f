// The driver's keyword table: order, counts, and agreement with the optimizer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "driver/keywords.h"
#include "optimizer/controls.h"
#include "solvers/output/fmt.h"
#include "xprs.h"

namespace {

XPRSprob optimizer() {
  static XPRSprob p = [] {
    XPRSprob q = nullptr;
    EXPECT_EQ(XPRSinit(nullptr), 0);
    EXPECT_EQ(XPRScreateprob(&q), 0);
    return q;
  }();
  return p;
}

TEST(KeywordTable, SortedInByteOrderWithTheExpectedKinds) {
  ASSERT_EQ(driver_keyword_count, 263);
  std::map<kw_handler, int> kinds;
  for (int i = 0; i < driver_keyword_count; ++i) {
    const keyword& kw = driver_keywords[i];
    if (i) {
      EXPECT_LT(std::strcmp(driver_keywords[i - 1].name, kw.name), 0) << kw.name;
    }
    EXPECT_NE(kw.description, nullptr) << kw.name;
    for (const char* c = kw.name; *c; ++c) EXPECT_FALSE(*c >= 'A' && *c <= 'Z') << kw.name;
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

TEST(KeywordTable, EveryNameIsFoundByTheLookup) {
  option_info oi{};
  oi.keywords = driver_keywords;
  oi.keyword_count = driver_keyword_count;
  for (int i = 0; i < driver_keyword_count; ++i) {
    std::string upper = driver_keywords[i].name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* v;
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
    if (kw.handler != kw_intctl && kw.handler != kw_dblctl) continue;
    int n = kw_number(&kw);
    double value;
    if (kw.handler == kw_intctl) {
      int x;
      ASSERT_EQ(XPRSgetintcontrol(p, n, &x), 0) << kw.name << " " << n;
      value = x;
    } else {
      ASSERT_EQ(XPRSgetdblcontrol(p, n, &value), 0) << kw.name << " " << n;
    }
    // The description as one paragraph with single blanks.
    std::string text;
    for (const char* c = kw.description; *c; ++c)
      if (!std::isspace(static_cast<unsigned char>(*c)) || (!text.empty() && text.back() != ' '))
        text += std::isspace(static_cast<unsigned char>(*c)) ? ' ' : *c;
    const char* d = std::strstr(text.c_str(), "). Default ");
    ASSERT_NE(d, nullptr) << kw.name;
    char* end;
    double stated = text_to_num(d + 11, &end);
    ASSERT_NE(end, d + 11) << kw.name;
    EXPECT_NEAR(stated, value, 1e-9 * std::abs(value)) << kw.name;
    const opt::param_def* def = opt::find_param(n);
    ASSERT_NE(def, nullptr) << kw.name;
    bool acts = text.find("The embedded optimizer acts on this control.") != std::string::npos;
    bool stored = text.find("The embedded optimizer stores this value but does not act on it.") !=
                  std::string::npos;
    EXPECT_NE(acts, stored) << kw.name;
    EXPECT_EQ(acts, def->acted) << kw.name;
  }
}

}  // namespace
