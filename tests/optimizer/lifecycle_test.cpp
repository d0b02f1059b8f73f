/*
 * Checks the library's start and end, its handles, and its attribute and control calls through the
 * C interface alone. Each test runs its own XPRSinit and XPRSfree and makes its problem in
 * between, since a problem cannot be created outside that pair. Calls report failure by a nonzero
 * return, and the reason is read afterwards through last_error.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "xprs.h"

namespace {

// A null handle is passed on too: that is how the text of a call without a valid problem is read.
std::string last_error(XPRSprob p) {
  char buf[512];
  XPRSgetlasterror(p, buf);
  return buf;
}

TEST(Lifecycle, VersionTextsMakeTheBanner) {
  ASSERT_EQ(XPRSinit(nullptr), 0);
  XPRSprob p = nullptr;
  ASSERT_EQ(XPRScreateprob(&p), 0);
  char version[16], engine[16];
  ASSERT_EQ(XPRSgetstringattrib(p, 3010, version), 0);
  ASSERT_EQ(XPRSgetversion(engine), 0);
  std::string banner = std::string("XPRESS ") + version + "(" + engine + ")";
  // Both versions are pinned, so a new release or engine changes this line.
  EXPECT_EQ(banner, "XPRESS 1.0.0(cbc 2.10.8)");
  EXPECT_NE(XPRSgetstringattrib(p, 3999, version), 0);
  EXPECT_NE(last_error(p).find("3999"), std::string::npos);
  EXPECT_EQ(XPRSfree(), 0);
}

TEST(Lifecycle, BadHandlesAreRefusedWithAText) {
  ASSERT_EQ(XPRSinit(nullptr), 0);
  int v = 0;
  EXPECT_NE(XPRSgetintattrib(nullptr, XPRS_ROWS, &v), 0);
  EXPECT_NE(last_error(nullptr).find("invalid problem"), std::string::npos);
  // Not null but no problem either, so a null check alone would let it through.
  auto* bogus = reinterpret_cast<XPRSprob>(&v);
  EXPECT_NE(XPRSsetintcontrol(bogus, 8020, 5), 0);
  EXPECT_NE(XPRSinterrupt(nullptr, 2), 0);
  XPRSfree();
  XPRSprob p = nullptr;
  EXPECT_NE(XPRScreateprob(&p), 0) << "creating a problem needs XPRSinit";
  EXPECT_EQ(p, nullptr);
}

TEST(Lifecycle, ControlsSetGetAndRefuse) {
  ASSERT_EQ(XPRSinit(nullptr), 0);
  XPRSprob p = nullptr;
  ASSERT_EQ(XPRScreateprob(&p), 0);
  int iv = 0;
  double dv = 0;
  ASSERT_EQ(XPRSsetintcontrol(p, 8020, 7), 0);
  ASSERT_EQ(XPRSgetintcontrol(p, 8020, &iv), 0);
  EXPECT_EQ(iv, 7);
  ASSERT_EQ(XPRSsetdblcontrol(p, 7020, 0.25), 0);
  ASSERT_EQ(XPRSgetdblcontrol(p, 7020, &dv), 0);
  EXPECT_EQ(dv, 0.25);
  EXPECT_NE(XPRSsetintcontrol(p, 8035, 99), 0) << "out of range";
  EXPECT_NE(XPRSsetdblcontrol(p, 8020, 1.0), 0) << "wrong kind";
  EXPECT_NE(XPRSsetintcontrol(p, 123456, 1), 0) << "unknown";
  // Reads the text of the latest refusal, so it must directly follow the call with the unknown
  // number.
  EXPECT_NE(last_error(p).find("123456"), std::string::npos);

  const char* const* names = nullptr;
  const int* numbers = nullptr;
  const int* kinds = nullptr;
  ASSERT_EQ(XPRSgetcalist(p, &names, &numbers, &kinds), 0);
  bool found = false;
  // The three lists run in parallel and a null name ends them. Both bits of 33 (32 and 1) must be
  // set in the kind.
  for (int i = 0; names[i]; ++i)
    if (numbers[i] == 8020) found = std::strcmp(names[i], "MAXTIME") == 0 && (kinds[i] & 33) == 33;
  EXPECT_TRUE(found);
  XPRSfree();
}

}  // namespace
