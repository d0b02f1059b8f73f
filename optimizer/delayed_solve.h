// Delayed rows kept out of the search until a solution breaks them.
#pragma once
#include "optimizer/indicator_solve.h"
#include "optimizer/problem.h"

namespace opt {

// Solves without the delayed rows, then again with the ones its solution
// breaks, until a solution holds every row: the optimum over fewer rows that
// holds them all is the optimum. Indicator delayed rows are ordinary
// indicator rows from the start.
int solve_with_delayed_rows(XPRSprob p, const char* flags, solve_call solve);

}  // namespace opt
