#include "optimizer/stall_guard.h"

#include <sys/time.h>

#include <cmath>
#include <csignal>

namespace opt {
namespace {

itimerval g_allowance{};  // zero: no guard armed

void set_timer(const itimerval& t) { ::setitimer(ITIMER_VIRTUAL, &t, nullptr); }

}  // namespace

stall_guard::stall_guard(double seconds) {
  std::signal(SIGVTALRM, SIG_DFL);  // ends the process
  double whole = std::floor(seconds);
  g_allowance = {};
  g_allowance.it_value.tv_sec = static_cast<time_t>(whole);
  g_allowance.it_value.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
  if (g_allowance.it_value.tv_sec == 0 && g_allowance.it_value.tv_usec == 0)
    g_allowance.it_value.tv_usec = 1000;
  set_timer(g_allowance);
}

stall_guard::~stall_guard() {
  g_allowance = {};
  set_timer(g_allowance);
}

void stall_guard::progress() {
  if (g_allowance.it_value.tv_sec != 0 || g_allowance.it_value.tv_usec != 0) set_timer(g_allowance);
}

double stall_allowance(const model& m) {
  // An iteration of these engines is far below a millisecond on the problems
  // they get; a quarter of a second, more on large ones, only ever cuts a
  // loop.
  double size = static_cast<double>(m.ncols + m.nrows) + static_cast<double>(m.nonzeros()) +
                static_cast<double>(m.qobjv.size());
  return 0.25 + 1e-6 * size;
}

int clp_watch::event(Event e) {
  stall_guard::progress();
  return clp_stop::event(e);
}

}  // namespace opt
