/*
 * Sets the objective sense and then starts a MIP or LP optimization by the second flag;
 * solve_chosen sends a pool search to its own routine and the rest through the two sense setters.
 */
#include "driver/solve.h"

#include "driver/pool.h"
#include "solvers/output/fmt.h"

namespace {
int optimize(XPRSprob prob, const char* flags) {
  // For a one-letter string flags[1] is the terminating NUL, which selects the LP call.
  return flags[1] == 'g' ? XPRSmipoptimize(prob, flags) : XPRSlpoptimize(prob, flags);
}
}  // namespace

int solve_maximize(XPRSprob prob, const char* flags) {
  if (XPRSchgobjsense(prob, XPRS_OBJ_MAXIMIZE) != 0)
    fmt_fprint(console_stream(), "XPRSchgobjsense(prob, XPRS_OBJ_MAXIMIZE) failed\n");
  return optimize(prob, flags);
}

int solve_minimize(XPRSprob prob, const char* flags) {
  if (XPRSchgobjsense(prob, XPRS_OBJ_MINIMIZE) != 0)
    fmt_fprint(console_stream(), "XPRSchgobjsense(prob, XPRS_OBJ_MINIMIZE) failed\n");
  return optimize(prob, flags);
}

int solve_chosen(solve_op op, XPRSprob prob, const char* flags) {
  // The load phase always settles the operation, so "unset" does not reach here.
  if (op == solve_op::pool_search) return solve_pool_search(prob, flags);
  return op == solve_op::maximize ? solve_maximize(prob, flags) : solve_minimize(prob, flags);
}
