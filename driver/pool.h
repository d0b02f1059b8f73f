// The solution pool: set up at the end of loading when keyword poolstub asks
// for one, the pool search solve operation (poolnbest > 1), the cull handler
// that keeps the best solutions, and the report that writes each member to
// its own solution file.
#pragma once

#include "driver/load.h"
#include "solvers/kel.h"
#include "xprs.h"

// After the problem is loaded: the pool attached to run.prob, with the
// enumerator (and the pool search as r's solve operation) when
// poolnbest > 1, heuristics off and the presolve bits of pooldualred and
// pooldupcol applied to control 8077.
void pool_setup(load_result& r);
// Whether the pool search maximizes (the solve operation it replaced).
bool pool_search_maximizes();
// The pool search solve operation: the enumerator's routine; flags unused.
int solve_pool_search(XPRSprob prob, const char* flags);
// Called by the enumerator for each new solution (see optimizer/README.md).
int pool_cull(XPRSmipsolenum mse, XPRSprob prob, XPRSmipsolpool msp, void* ctx, int* max_sols,
              const double x[], int ncols, double obj, double* modified_obj, int* reject,
              int* update_cutoff);
// The report of a pool that was set up: npool suffixes, member files
// poolstub1.sol ..., and the lines of the solve message. Nothing without one.
void pool_report(KEL* k);
