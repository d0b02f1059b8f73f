// Settings of Bonmin's search that a test or a benchmark may change before
// an optimize call (the child inherits them); the defaults are the ones
// measured best (README.md).
#pragma once
#include <string>

namespace opt {

// algorithm: "OA", the LP-based branch and bound with tangents of
// minlp_oa.h (where it applies: a quadratic objective over linear rows, no
// sets), or one of Bonmin's ("B-BB", "B-OA", ...), which also takes every
// problem OA does not. B-BB stands in for OA on the others.
struct minlp_settings {
  std::string algorithm = "OA";
  std::string variable_selection = "qp-strong-branching";
};

minlp_settings& minlp_tuning();

}  // namespace opt
