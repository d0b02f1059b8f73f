// The optimize calls on a problem with a quadratic objective or rows.
#pragma once
#include "optimizer/problem.h"

namespace opt {

bool is_quadratic(const model& m);

// Checks convexity (control 8251), detects cones, and solves in a contained
// child: Clp for a quadratic objective over linear rows, Ipopt with
// quadratic rows, Bonmin when mip_call asks for integer solutions. Records
// the results in p->res; returns non-zero only when the call itself fails.
int solve_quadratic(XPRSprob p, const char* flags, bool mip_call);

}  // namespace opt
