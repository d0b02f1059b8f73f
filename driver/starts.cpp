#include "driver/starts.h"

#include "driver/run.h"
#include "solvers/kel.h"

std::vector<double> loaded_primal_start() {
  KEL* k = run.problem;
  const int n = k->var_count;
  std::vector<double> x(k->primal_start, k->primal_start + n);
  int cols = n;
  if (XPRSgetintattrib(run.prob, XPRS_COLS, &cols) == 0 && cols > n) x.push_back(k->var_bounds[n]);
  return x;
}

// Priorities, directions and lazy rows come with the starting-information
// work; until then there is nothing to load.
void load_branching_hints() {}

void load_barrier_start() {
  KEL* k = run.problem;
  if (!(k->primal_start || k->dual_start) || run.optimize_flags[0] != 'b') return;
  int barstart = 0;
  if (XPRSgetintcontrol(run.prob, 8180, &barstart) != 0 || barstart != -1) return;
  int status = 0;
  std::vector<double> x;
  if (k->primal_start) x = loaded_primal_start();
  XPRSloadlpsol(run.prob, k->primal_start ? x.data() : nullptr, nullptr, k->dual_start, nullptr, &status);
}

// Incoming basis statuses come with the starting-information work; until then
// nothing is loaded.
void load_incoming_statuses() {}
