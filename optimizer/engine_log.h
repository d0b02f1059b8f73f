// What the engines need from the library while they run: a message handler
// that forwards their lines, and the stop test for interrupts and time.
#pragma once
#include <atomic>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "ClpEventHandler.hpp"
#include "CoinMessageHandler.hpp"
#include "optimizer/problem.h"

namespace opt {

double now_seconds();  // elapsed wall-clock seconds on a monotonic clock

// The callback's type (1 information, 3 warning, 4 error) of an engine
// message, by its source ("Clp", "Cbc", "Coin", ...) and number.
int message_type(std::string_view source, int number);

class engine_log : public CoinMessageHandler {
 public:
  engine_log(XPRSprob p, int level) : p_(p), level_(level) { setLogLevel(level); }
  // Cbc's sub-searches share a handler passed in and lower its level; the
  // main search puts it back.
  void restore() { setLogLevel(level_); }
  int print() override;
  CoinMessageHandler* clone() const override { return new engine_log(*this); }

 private:
  XPRSprob p_;
  int level_;
};

// While alive, what the engines write to std::cout (Clp's Cholesky does)
// becomes messages too. Output written while a message is being delivered
// goes to the real stream.
class cout_capture : private std::streambuf {
 public:
  explicit cout_capture(XPRSprob p);
  ~cout_capture() override;
  cout_capture(const cout_capture&) = delete;
  cout_capture& operator=(const cout_capture&) = delete;

 private:
  int overflow(int c) override;
  XPRSprob p_;
  std::streambuf* saved_;
  std::string line_;
  bool delivering_ = false;
};

enum stop_reason : int { STOP_NONE = 0, STOP_INTERRUPT = 1, STOP_TIME = 2, STOP_GAP = 3 };

// One per optimize call; every copy of the engines' handlers points here.
// The time limit counts elapsed time, or with CPUTIME the processor time of
// the process and of the engine processes it starts (run_contained).
struct stop_state {
  XPRSprob p;
  double limit;  // seconds; infinite without a time limit
  bool processor;
  double start;         // the clock's reading when the call began
  double carried = 0;   // processor time of engine processes that ended
  double at_fork = -1;  // in the caller while a child runs: time used before it
  int child_clock = -1;
  std::atomic<int> reason{STOP_NONE};
  stop_state(XPRSprob prob, int maxtime);
  bool must_stop();
  double used() const;  // seconds counted against the limit
  double left() const { return limit - used(); }
  // In a new engine process: its own clock starts at zero.
  void forked(double used_before);
  // In the caller: the running child's clock, then the time it took.
  void watch(int pid);
  void unwatch(double child_seconds);
};

// Stops Clp at the end of an iteration when an interrupt or the time limit
// has come.
class clp_stop : public ClpEventHandler {
 public:
  explicit clp_stop(stop_state* s) : s_(s) {}
  int event(Event e) override;
  ClpEventHandler* clone() const override { return new clp_stop(*this); }

 private:
  stop_state* s_;
};

}  // namespace opt
