// Ipopt's options from the controls, for Ipopt alone and inside Bonmin.
#pragma once
#include <string>

#include "IpOptionsList.hpp"
#include "optimizer/problem.h"

namespace opt {

// linear_rows: every row is linear, so the Jacobian and Hessian are constant.
void set_ipopt_options(XPRSprob p, Ipopt::OptionsList& o, const std::string& prefix, bool linear_rows);

}  // namespace opt
