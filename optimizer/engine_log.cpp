/*
 * Turns what the engines print into typed messages for the problem and decides when a running
 * solve must stop. Engine lines arrive either through the message handler, which derives a type
 * from source and number, or through captured std::cout, which is cut into lines first; both end
 * in say(). The stop test keeps its first reason, and Clp's event handler polls it after each
 * iteration. Time is measured on one clock chosen at construction, either wall-clock or processor
 * time.
 */
#include "optimizer/engine_log.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "optimizer/xprs_names.h"

namespace opt {

double now_seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

namespace {

// Engine lines numbered as warnings that only tell how a solve went: a
// problem that presolve emptied, a search with nothing to branch on.
struct engine_message {
  std::string_view source;
  int number;
};
constexpr engine_message informational[] = {
    {"Clp", 3002},  // Empty problem - 0 rows, 0 columns and 0 elements
    {"Cbc", 3007},  // No integer variables - nothing to do
};

}  // namespace

// COIN numbering: below 3000 information, below 6000 warnings, else errors.
int message_type(std::string_view source, int number) {
  // Source and number must both match: Clp 3002 becomes information, while 3002 from Cbc stays a
  // warning.
  for (const auto& m : informational)
    if (m.number == number && m.source == source) return 1;
  return number < 3000 ? 1 : number < 6000 ? 3 : 4;
}

int engine_log::print() {
  int type = message_type(currentSource(), currentMessage().externalNumber());
  // One engine message may hold several lines; each is passed on separately and empty ones are
  // dropped.
  std::string_view text = messageBuffer();
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty()) say(p_, type, line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return 0;
}

cout_capture::cout_capture(XPRSprob p) : p_(p), saved_(std::cout.rdbuf(this)) {}

cout_capture::~cout_capture() {
  if (!line_.empty()) say(p_, 1, line_);
  std::cout.rdbuf(saved_);
}

// No buffer is ever set, so every character written to std::cout arrives here singly and is
// gathered in line_ until a newline.
int cout_capture::overflow(int c) {
  if (c == traits_type::eof()) return 0;
  if (delivering_) return saved_->sputc(static_cast<char>(c));
  if (c != '\n') {
    line_ += static_cast<char>(c);
    return c;
  }
  delivering_ = true;
  if (!line_.empty()) say(p_, 1, line_);
  delivering_ = false;
  line_.clear();
  return c;
}

namespace {

double clock_seconds(clockid_t id) {
  timespec t{};
  if (::clock_gettime(id, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

// The sign of maxtime is dropped, so -60 and 60 both mean 60 seconds, and 0 means no limit. start
// depends on processor, which must therefore stay declared before it.
stop_state::stop_state(XPRSprob prob, int maxtime)
    : p(prob),
      limit(maxtime != 0 ? std::abs(maxtime) : kInf),
      processor(prob->ctl.i(XPRS_CPUTIME) != 0),
      start(processor ? clock_seconds(CLOCK_PROCESS_CPUTIME_ID) : now_seconds()) {}

double stop_state::used() const {
  if (!processor) return now_seconds() - start;
  double own = clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - start + carried;
  if (at_fork >= 0 && child_clock >= 0)
    return at_fork + clock_seconds(static_cast<clockid_t>(child_clock));
  return own;
}

// Wall-clock time runs on across a fork and needs nothing. A new process has its own processor
// clock, so the earlier time is carried over: 12 seconds before and 3 in the child count as 15.
void stop_state::forked(double used_before) {
  if (!processor) return;
  carried = used_before;
  at_fork = -1;
  start = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
}

void stop_state::watch(int pid) {
  if (!processor) return;
  clockid_t id;
  if (::clock_getcpuclockid(static_cast<pid_t>(pid), &id) != 0) return;
  at_fork = used();
  child_clock = static_cast<int>(id);
}

void stop_state::unwatch(double child_seconds) {
  // A negative at_fork means that watch did not take effect, and then nothing is added.
  if (!processor || at_fork < 0) return;
  carried += child_seconds;
  at_fork = -1;
  child_clock = -1;
}

bool stop_state::must_stop() {
  // Once a reason is set it stays, so later calls return at once, and an interrupt is not
  // overwritten by a time limit reached afterwards.
  if (reason.load() != STOP_NONE) return true;
  if (p->stop.load()) {
    reason.store(STOP_INTERRUPT);
    return true;
  }
  if (limit != kInf && used() >= limit) {
    reason.store(STOP_TIME);
    return true;
  }
  return false;
}

int clp_stop::event(Event e) {
  // Clp goes on when it gets -1 and stops on 0.
  if (e == endOfIteration && s_->must_stop()) return 0;
  return -1;
}

}  // namespace opt
