// The engines of curved problems (Ipopt, Bonmin) are a module of their own,
// loaded on first use: a linear or integer run never maps their libraries
// (nor MUMPS, LAPACK and the Fortran runtime behind them).
#pragma once
#include <cstddef>
#include <string>

#include "optimizer/problem.h"
#include "optimizer/quad_check.h"

namespace opt {

// Raised whenever the table or the records it passes change shape.
constexpr int kNlInterface = 1;

struct nl_engines {
  void (*solve_nlp)(XPRSprob, const quad_verdict&);
  void (*solve_minlp)(XPRSprob, const quad_verdict&);
  void (*solve_minlp_checked)(XPRSprob, const quad_verdict&);
};

// The module's entry: its table, or null when it was built for another
// interface or another problem record.
using nl_entry = const nl_engines* (*)(int iface, std::size_t problem_size);
constexpr const char* kNlEntryName = "xpress_nonlinear_engines";
constexpr const char* kNlModuleFile = "libxpress_nonlinear.so";

// Loads the module once, from lib/xpress/ beside or below the program's
// folder. Null, with the reason in why, when it cannot be loaded; a later
// call tries again.
const nl_engines* nonlinear_engines(std::string& why);

}  // namespace opt
