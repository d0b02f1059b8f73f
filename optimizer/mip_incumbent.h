// What the MIP engine does with the relaxation and the incumbent besides the
// search: recording an incumbent, taking an integral relaxation as it is, and
// the basis reported with an integer solution.
#pragma once
#include "OsiClpSolverInterface.hpp"
#include "optimizer/problem.h"

namespace opt {

// The integrality tolerance, at most 0.1.
double integer_tolerance(XPRSprob p);
// The incumbent x with objective obj, and its slacks.
void set_incumbent(XPRSprob p, const double* x, double obj);
// When the relaxation's optimum is integral within the integer tolerance it
// is the MIP's optimum: records it (basis included) and returns true.
bool take_integral_relaxation(XPRSprob p, const OsiClpSolverInterface& relaxed);
// The basis of the LP with the integer and set columns fixed at the
// incumbent, warm from the relaxation's; without an optimum it stays absent.
void incumbent_basis(XPRSprob p, const OsiClpSolverInterface& relaxed);

}  // namespace opt
