// The linear engine: Clp with presolve, dual and primal simplex and barrier.
#pragma once
#include <string>

#include "ClpSimplex.hpp"
#include "optimizer/problem.h"

namespace opt {

// Loads the model (integrality ignored) into s.
void load_clp(const model& m, ClpSimplex& s);
// Solves the linear problem, or the relaxation of a mixed-integer one, and
// records statuses, counts, solution and basis in p->res. Returns non-zero
// only when the call itself fails.
int solve_lp(XPRSprob p, const char* flags);
// The same for a MIP's relaxation: dual simplex, no cutoff.
int solve_relaxation(XPRSprob p);
// s (the loaded problem, integrality ignored) holds an optimum that passes
// its check on p->m; why says what fails otherwise.
bool relaxation_optimal(XPRSprob p, const ClpSimplex& s, std::string* why = nullptr);

}  // namespace opt
