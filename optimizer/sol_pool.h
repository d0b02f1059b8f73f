// The solution pool behind XPRSmipsolpool: integer solutions kept apart from
// the problems that found them, one per assignment of the integer columns.
#pragma once
#include <vector>

#include "optimizer/problem.h"

struct xprs_msp_s {
  struct entry {
    int id;
    std::vector<double> x;
    double obj;  // against the problem that stored it
    int sense;   // that problem's sense
  };
  std::vector<XPRSprob> probs;  // attached problems
  std::vector<entry> sols;      // in order of their ids
  int next_id = 1;
};

namespace opt {

// c'x + 1/2 x'Hx.
double pool_objective(const model& m, const double* x);
// The rounded values of the integer columns: two solutions with the same
// ones are the same solution of the pool.
std::vector<double> integer_key(const model& m, const double* x);
// Whether x (the problem's columns) holds on the loaded problem: rows,
// bounds, integers, sets and indicator rows.
bool pool_feasible(XPRSprob p, const double* x);

// Stores x for problem p unless the pool has its integer assignment; with
// one already there, an x that is better replaces its values. Returns the
// id of the new solution, or 0 when x was not added as a new one.
int pool_add(xprs_msp_s* msp, XPRSprob p, const std::vector<double>& x, double obj);
const xprs_msp_s::entry* pool_find(const xprs_msp_s* msp, int id);
// The pool entry with x's integer assignment, or null.
const xprs_msp_s::entry* pool_match(const xprs_msp_s* msp, const model& m, const double* x);

// After an optimize call on p: every solution its search met (res.found
// and the incumbent) that holds on the problem goes to its attached pools.
void pool_collect(XPRSprob p);
// Problems and pools forget each other (a pool destroyed or the library
// freed).
void pool_detach_all(xprs_msp_s* msp);
bool valid_pool(xprs_msp_s* msp, const char* call);

}  // namespace opt
