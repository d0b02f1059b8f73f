// An engine that crashes ends its child process, not the caller: the solve
// reports "unsolved" and the library goes on working.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "optimizer/contain.h"
#include "support/quad_problems.h"

namespace {

using testlp::iattr;
using testlp::session;

struct fault_hook {
  explicit fault_hook(void (*f)()) { opt::child_fault_hook = f; }
  ~fault_hook() { opt::child_fault_hook = nullptr; }
};

void do_abort() { std::abort(); }
void do_segv() { std::raise(SIGSEGV); }
void do_hang() {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));  // ignores every stop request
}

testqp::problem disk(std::string coltype) {
  return {{{-1, -1}, {{0, 0}}, "L", {2}, {}, {-3, -3}, {3, 3}, std::move(coltype)},
          {},
          {{0, {{0, 0, 1}, {1, 1, 1}}}}};
}

testqp::problem bowl() {
  return {{{-2, -4}, {{1, 1}}, "L", {2}, {}, {}, {}, ""}, {{0, 0, 2}, {1, 1, 2}}, {}};
}

TEST(Containment, CrashingEngineLeavesUnsolvedStatus) {
  for (void (*fault)() : {do_abort, do_segv}) {
    for (bool mip : {false, true}) {
      SCOPED_TRACE(mip ? "mip" : "continuous");
      session s;
      ASSERT_EQ(testqp::load(s.p, disk(mip ? "II" : "")), 0);
      {
        fault_hook hook(fault);
        ASSERT_EQ(mip ? XPRSmipoptimize(s.p, "") : XPRSlpoptimize(s.p, ""), 0);
      }
      EXPECT_EQ(iattr(s.p, 1010), 7);
      if (mip) {
        EXPECT_LT(iattr(s.p, 1011), 3);
      }
      double x[2];
      EXPECT_NE(XPRSgetlpsol(s.p, x, nullptr, nullptr, nullptr), 0);
      // The same problem solves once the engine behaves.
      ASSERT_EQ(mip ? XPRSmipoptimize(s.p, "") : XPRSlpoptimize(s.p, ""), 0);
      EXPECT_EQ(iattr(s.p, mip ? 1011 : 1010), mip ? 6 : 1);
    }
  }
}

// What the engine prints in its child comes back as messages.
TEST(Containment, ChildMessagesReachTheCallback) {
  session s;
  std::vector<std::string> lines;
  auto cb = [](XPRSprob, void* data, const char* msg, int len, int type) {
    if (type > 0) static_cast<std::vector<std::string>*>(data)->emplace_back(msg, len);
  };
  ASSERT_EQ(XPRSaddcbmessage(s.p, cb, &lines, 0), 0);
  ASSERT_EQ(XPRSsetintcontrol(s.p, 8035, 1), 0);
  ASSERT_EQ(testqp::load(s.p, disk("")), 0);
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  EXPECT_EQ(iattr(s.p, 1010), 1);
  bool exit_line = false;
  for (const std::string& l : lines)
    exit_line |= l.find("Optimal Solution Found") != std::string::npos;
  EXPECT_TRUE(exit_line) << lines.size() << " lines";
}

// An engine that ignores an interrupt is ended after a grace period.
TEST(Containment, HangingEngineIsEnded) {
  session s;
  ASSERT_EQ(testqp::load(s.p, bowl()), 0);
  fault_hook hook(do_hang);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    XPRSinterrupt(s.p, 1);
  });
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(XPRSlpoptimize(s.p, ""), 0);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  stopper.join();
  EXPECT_EQ(iattr(s.p, 1010), 7);
  EXPECT_LT(took, 10.0);
}

}  // namespace
