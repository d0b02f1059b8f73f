// Solutions out (LP and MIP) and starting points in.
#include <algorithm>
#include <cmath>

#include "optimizer/guard.h"
#include "optimizer/problem.h"

using opt::fail;
using opt::valid;

namespace {

void put(const std::vector<double>& from, double* to) {
  if (to) std::copy(from.begin(), from.end(), to);
}

}  // namespace

extern "C" {

int XPRSgetlpsol(XPRSprob prob, double x[], double slack[], double dual[], double dj[]) {
  return opt::guarded(prob, "XPRSgetlpsol", [&]() -> int {
    if (!valid(prob, "XPRSgetlpsol")) return 1;
    const opt::results& r = prob->res;
    if (!r.have_lpsol) return fail(prob, "XPRSgetlpsol: no LP solution is available");
    put(r.x, x);
    put(r.slack, slack);
    put(r.dual, dual);
    put(r.dj, dj);
    return 0;
  });
}

int XPRSgetmipsol(XPRSprob prob, double x[], double slack[]) {
  return opt::guarded(prob, "XPRSgetmipsol", [&]() -> int {
    if (!valid(prob, "XPRSgetmipsol")) return 1;
    const opt::results& r = prob->res;
    if (!r.have_mipsol) return fail(prob, "XPRSgetmipsol: no integer solution is available");
    put(r.mipx, x);
    put(r.mipslack, slack);
    return 0;
  });
}

// A MIP start: handed to the search of the next XPRSmipoptimize. The status
// output is 0 when the values were accepted.
int XPRSloadmipsol(XPRSprob prob, const double x[], int* status) {
  return opt::guarded(prob, "XPRSloadmipsol", [&]() -> int {
    if (!valid(prob, "XPRSloadmipsol")) return 1;
    const opt::model& m = prob->m;
    if (!m.loaded) return fail(prob, "XPRSloadmipsol: no problem is loaded");
    if (!x) return fail(prob, "XPRSloadmipsol: no values");
    for (int j = 0; j < m.ncols; ++j)
      if (!std::isfinite(x[j]))
        return fail(prob, "XPRSloadmipsol: value of column " + std::to_string(j) + " is undefined");
    prob->start.mipsol.assign(x, x + m.ncols);
    if (status) *status = 0;
    return 0;
  });
}

// A starting point for the next linear solve; either part may be absent.
int XPRSloadlpsol(XPRSprob prob, const double x[], const double /*slack*/[], const double dual[],
                  const double /*dj*/[], int* status) {
  return opt::guarded(prob, "XPRSloadlpsol", [&]() -> int {
    if (!valid(prob, "XPRSloadlpsol")) return 1;
    const opt::model& m = prob->m;
    if (!m.loaded) return fail(prob, "XPRSloadlpsol: no problem is loaded");
    if (x)
      prob->start.lpx.assign(x, x + m.ncols);
    else
      prob->start.lpx.clear();
    if (dual)
      prob->start.lpdual.assign(dual, dual + m.nrows);
    else
      prob->start.lpdual.clear();
    if (status) *status = 0;
    return 0;
  });
}

}  // extern "C"
