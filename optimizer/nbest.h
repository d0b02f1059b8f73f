// The n-best enumerator behind XPRSmipsolenum: searches that go on past the
// first optimum, each excluding the solutions met so far and cut off at the
// objective the cull handler asks for.
#pragma once
#include <vector>

#include "optimizer/sol_pool.h"

struct xprs_mse_s {
  int cull_obj = -1;          // control 6601: solutions the objective rule may remove
  int cull_div = -1;          // control 6602: solutions the diversity rule may remove
  XPRSprob prob = nullptr;    // of the last run
  xprs_msp_s* msp = nullptr;  // its pool
  std::vector<int> ids;       // the run's solutions; those still in the pool count
};

namespace opt {

bool valid_enum(xprs_mse_s* mse, const char* call);
void free_enumerators();
void free_pools();  // and the enumerators
// A pool destroyed: enumerators that ran on it have no solutions left.
void forget_pool(const xprs_msp_s* msp);

// The run's solutions still in its pool.
std::vector<const xprs_msp_s::entry*> members(const xprs_mse_s* mse);
// Metric 6605 of a point: the least number of integer columns in which it
// differs from a member other than itself (skip: its id, or 0); the
// problem's integer column count when there is none.
double diversity(const xprs_mse_s* mse, const double* x, int skip);

// XPRS_mse_minim (sense 1) and XPRS_mse_maxim (-1).
int enumerate(xprs_mse_s* mse, XPRSprob p, xprs_msp_s* msp, XPRSmsehandler handler, void* ctx,
              int* max_sols, int sense);

}  // namespace opt
