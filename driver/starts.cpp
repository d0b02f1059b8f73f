#include "driver/starts.h"

#include "driver/run.h"
#include "solvers/kel.h"

// Priorities, directions and lazy rows come with the starting-information
// work; until then there is nothing to load.
void load_branching_hints() {}

void load_barrier_start() {
  KEL* k = run.problem;
  if (!(k->primal_start || k->dual_start) || run.optimize_flags[0] != 'b') return;
  int barstart = 0;
  if (XPRSgetintcontrol(run.prob, 8180, &barstart) != 0 || barstart != -1) return;
  int status = 0;
  XPRSloadlpsol(run.prob, k->primal_start, nullptr, k->dual_start, nullptr, &status);
}

// Incoming basis statuses come with the starting-information work; until then
// nothing is loaded.
void load_incoming_statuses() {}
