// The harness's own LP-format files for glpsol, written from the problem
// record (never by the driver). Variables are x0.. in column order; every
// one appears in the objective line so that glpsol numbers them that way.
#pragma once
#include <string>

#include "problem.h"

enum class lp_kind {
  model,    // the linear part as it is (quadratic terms dropped)
  phase1,   // the same rows and bounds, zero objective
  ray,      // directions d, |d| <= 1, that keep every row and bound (and
            // leave every quadratic form flat): the objective's best such d
  relaxed,  // the model with integrality dropped
};

std::string write_lp(const problem& p, lp_kind kind);
