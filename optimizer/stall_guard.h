// A watchdog for engines that can loop inside one iteration, where no event
// handler is called and neither a stop request nor an iteration limit can
// act (Clp's quadratic primal does, in its ratio test). While a guard is
// armed, a process that computes for its allowance of CPU time without a
// call to progress() is ended by SIGVTALRM. For contained children only:
// the process dies, and the caller starts the next engine.
#pragma once
#include "optimizer/engine_log.h"

namespace opt {

class stall_guard {
 public:
  explicit stall_guard(double seconds);
  ~stall_guard();
  stall_guard(const stall_guard&) = delete;
  stall_guard& operator=(const stall_guard&) = delete;
  // Restarts the allowance of the armed guard, if any.
  static void progress();
};

// CPU seconds a guarded engine may spend in one iteration of a problem of
// this size.
double stall_allowance(const model& m);

// Clp's stop test (interrupt, time limit) that also tells the guard an
// iteration ended.
class clp_watch : public clp_stop {
 public:
  using clp_stop::clp_stop;
  int event(Event e) override;
  ClpEventHandler* clone() const override { return new clp_watch(*this); }
};

}  // namespace opt
