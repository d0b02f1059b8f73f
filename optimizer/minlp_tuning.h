// Settings of Bonmin's search that a test or a benchmark may change before
// an optimize call (the child inherits them); the defaults are the ones
// measured best (README.md).
#pragma once
#include <string>

namespace opt {

struct minlp_settings {
  std::string algorithm = "B-BB";
  std::string variable_selection = "qp-strong-branching";
};

minlp_settings& minlp_tuning();

}  // namespace opt
