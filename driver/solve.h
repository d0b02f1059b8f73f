// The solve operations: one optimize call with the optimize flags, after
// setting the objective sense.
#pragma once

#include "xprs.h"

// The run's solve operation: chosen by keywords, else settled at load time.
enum class solve_op { unset, maximize, minimize, pool_search };

// XPRSmipoptimize when flags[1] is 'g', else XPRSlpoptimize; returns its
// result. A failed sense change is reported and the previous sense kept.
int solve_maximize(XPRSprob prob, const char* flags);
int solve_minimize(XPRSprob prob, const char* flags);

// The solve operation op: maximizes for maximize, minimizes otherwise (the
// load phase leaves no operation unset, and none chooses pool_search).
int solve_chosen(solve_op op, XPRSprob prob, const char* flags);
