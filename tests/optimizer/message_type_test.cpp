// Message types the callback receives: engine lines that only say how a
// solve went are information, so that a warnings-only log stays quiet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optimizer/engine_log.h"
#include "support/problems.h"

namespace {

using testlp::session;

TEST(MessageType, ByEngineAndNumber) {
  const struct {
    const char* source;
    int number;
    int type;
  } cases[] = {
      {"Clp", 3002, 1},   // empty problem after presolve
      {"Cbc", 3007, 1},   // no integer variables
      {"Coin", 3007, 3},  // the same number from another source stays a warning
      {"Clp", 3003, 3},   // infeasible or unbounded by analysis
      {"Cbc", 3008, 3},   // strong branching fixing too much
      {"Clp", 0, 1},     {"Clp", 6001, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(opt::message_type(c.source, c.number), c.type) << c.source << c.number;
}

struct line {
  std::string text;
  int type;
};

void keep(XPRSprob, void* data, const char* msg, int len, int type) {
  if (type >= 0) static_cast<std::vector<line>*>(data)->push_back({std::string(msg, len), type});
}

int type_of(const std::vector<line>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.text.find(part) != std::string::npos) return l.type;
  return -1;
}

TEST(MessageType, InformationalEngineLinesAreNotWarnings) {
  {
    // min -x, x <= 5: presolve leaves nothing to solve
    session s;
    std::vector<line> lines;
    XPRSaddcbmessage(s.p, keep, &lines, 0);
    XPRSsetintcontrol(s.p, 8035, 1);
    ASSERT_EQ(testlp::load(s.p, {{-1}, {{1}}, "L", {5}, {}, {0}, {10}, ""}), 0);
    ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
    EXPECT_EQ(type_of(lines, "Empty problem"), 1);
  }
  {
    // min -x, x integer <= 3.5 and no rows: a search of one integer, whose
    // lines are all information
    session s;
    std::vector<line> lines;
    XPRSaddcbmessage(s.p, keep, &lines, 0);
    XPRSsetintcontrol(s.p, 8035, 1);
    ASSERT_EQ(testlp::load(s.p, {{-1}, {{0}}, "N", {0}, {}, {0}, {3.5}, "I"}), 0);
    ASSERT_EQ(XPRSmipoptimize(s.p, "g"), 0);
    for (const auto& l : lines) EXPECT_EQ(l.type, 1) << l.text;
    EXPECT_EQ(testlp::iattr(s.p, 1011), 6);
    EXPECT_EQ(testlp::dattr(s.p, 2003), -3);
  }
}

}  // namespace
