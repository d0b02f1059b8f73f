// The console interrupt during the solve. The handler runs asynchronously, so
// it only writes with write(2), touches atomics and calls XPRSinterrupt,
// which just sets the flag the optimizer polls. The fourth interrupt does not
// jump out of the optimizer (that could leave its state and the heap locked);
// it marks the solve abandoned, which the run checks when the solve returns.
#include "platform/interrupt.h"

#include <unistd.h>

#include "driver/run.h"
#include "platform/ptime.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/output/write_sol.h"

namespace {
void on_interrupt(int) {
  static const char text[] = "\n<BREAK> (xpress)\n";
  ssize_t ignored = ::write(STDOUT_FILENO, text, sizeof text - 1);
  (void)ignored;
  int n = run.break_count.fetch_add(1) + 1;
  if (n == 1) {
    XPRSinterrupt(run.prob, 2);
  } else if (n >= 4) {
    run.abandoned.store(true);
    XPRSinterrupt(run.prob, 2);
  }
}
}  // namespace

void interrupts_on() {
  run.break_count.store(0);
  run.abandoned.store(false);
  interrupt_install(on_interrupt);
}

void interrupts_off() { interrupt_restore(); }

int finish_abandoned(KEL* k, double& solve_end) {
  interrupts_off();
  solve_end = process_seconds();
  if ((driver_options.wantsol & 1) || k->vorn_flag) {
    if (k->solve_result <= 0) k->solve_result = 520;
    return write_sol(k, "Break!", nullptr, nullptr, &driver_options, nullptr) ? 2 : 0;
  }
  fmt_print("Break received.\n");
  return 1;
}
