// The solve operations: one optimize call with the optimize flags, after
// setting the objective sense.
#pragma once

#include "xprs.h"

// XPRSmipoptimize when flags[1] is 'g', else XPRSlpoptimize; returns its
// result. A failed sense change is reported and the previous sense kept.
int solve_maximize(XPRSprob prob, const char* flags);
int solve_minimize(XPRSprob prob, const char* flags);

// The run's solve operation (run.op).
int solve_chosen(XPRSprob prob, const char* flags);
