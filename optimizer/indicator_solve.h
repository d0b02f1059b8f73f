// A linear problem with indicator rows, solved through the form that writes
// them out (indicator_form.h): results come back in the original columns and
// rows, and no point that breaks an active indicator row is reported.
#pragma once
#include "optimizer/problem.h"

namespace opt {

using solve_call = int (*)(XPRSprob, const char*);

// Swaps the written-out model into p for solve, then restores the original
// and maps the results back: x and reduced costs of the original columns,
// slacks recomputed on the original rows, no basis.
int solve_with_indicators(XPRSprob p, const char* flags, solve_call solve);

}  // namespace opt
