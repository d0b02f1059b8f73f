// The engines beyond the linear one are modules of their own, loaded on
// first use: a linear run never maps Cbc's and Cgl's libraries, an integer
// one never maps Ipopt's, Bonmin's and MUMPS's.
#pragma once
#include <cstddef>
#include <string>

#include "optimizer/problem.h"
#include "optimizer/quad_check.h"

namespace opt {

// Raised whenever a table or the records it passes change shape.
constexpr int kModuleInterface = 2;

// A module's one export, named by its table below: the table, or null when
// the module was built for another interface or another problem record.
using module_entry = const void* (*)(int iface, std::size_t problem_size);

// libxpress_nonlinear.so: the engines of curved problems (Ipopt, Bonmin).
struct nl_engines {
  void (*solve_nlp)(XPRSprob, const quad_verdict&);
  void (*solve_minlp)(XPRSprob, const quad_verdict&);
  void (*solve_minlp_checked)(XPRSprob, const quad_verdict&);
  bool (*dense_cholesky)(int k, double* a);  // convexity.h
};
constexpr const char* kNlModuleFile = "libxpress_nonlinear.so";
constexpr const char* kNlEntryName = "xpress_nonlinear_engines";

// libxpress_search.so: Cbc's search of problems with integer columns.
struct search_engines {
  int (*solve_mip)(XPRSprob);
};
constexpr const char* kSearchModuleFile = "libxpress_search.so";
constexpr const char* kSearchEntryName = "xpress_search_engines";

// Each loads its module once, from lib/xpress/ beside or below the
// program's folder. Null, with the reason in why, when it cannot be loaded;
// a later call tries again.
const nl_engines* nonlinear_engines(std::string& why);
const search_engines* search_engine(std::string& why);

}  // namespace opt
