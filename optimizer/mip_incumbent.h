// What the MIP engine does with the relaxation and the incumbent besides the
// search: recording an incumbent, taking an integral relaxation as it is, and
// the basis reported with an integer solution.
#pragma once
#include <string>
#include <vector>

#include "OsiClpSolverInterface.hpp"
#include "optimizer/problem.h"

namespace opt {

// The integrality tolerance, at most 0.1.
double integer_tolerance(XPRSprob p);
// x meets every row and bound within FEASTOL, its integer columns are
// within the integer tolerance of integers and its sets hold; otherwise why
// says what fails.
bool incumbent_valid(XPRSprob p, const double* x, std::string* why = nullptr);
// A point that fails only by a little: the LP with the integer columns fixed
// at their rounded values (members of sets at zero where they are near it),
// solved for the other columns. Returns the point and its objective when it
// passes incumbent_valid.
bool repair_incumbent(XPRSprob p, const OsiClpSolverInterface& relaxed, const double* x,
                      std::vector<double>& out, double& obj);
// A valid incumbent replaced by the LP's vertex over the continuous columns
// with the integers fixed at their rounded values, when that is valid and
// at least as good: Cbc's points can carry continuous columns of 1e10 and
// more that drift along a direction of no cost. Returns whether x changed.
bool polish_incumbent(XPRSprob p, const OsiClpSolverInterface& relaxed, std::vector<double>& x);
// The incumbent x with objective obj, and its slacks.
void set_incumbent(XPRSprob p, const double* x, double obj);
// When the relaxation's optimum is integral within the integer tolerance it
// is the MIP's optimum: records it (basis included) and returns true.
bool take_integral_relaxation(XPRSprob p, const OsiClpSolverInterface& relaxed);
// The basis of the LP with the integer and set columns fixed at the
// incumbent, warm from the relaxation's; without an optimum it stays absent.
void incumbent_basis(XPRSprob p, const OsiClpSolverInterface& relaxed);

}  // namespace opt
