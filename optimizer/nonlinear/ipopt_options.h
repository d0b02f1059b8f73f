// Ipopt's options from the controls, for Ipopt alone and inside Bonmin.
#pragma once
#include <string>

#include "IpOptionsList.hpp"
#include "optimizer/problem.h"

namespace opt {

// Stops: BARGAPSTOP (7033; automatic 1e-10) as Ipopt's optimality error,
// BARPRIMALSTOP (7035; automatic FEASTOL) as its constraint violation,
// BARDUALSTOP (7034; automatic OPTIMALITYTOL) as its dual infeasibility;
// bounds are not relaxed. linear_rows: every row is linear, so the Jacobian
// and Hessian are constant.
void set_ipopt_options(XPRSprob p, Ipopt::OptionsList& o, const std::string& prefix,
                       bool linear_rows);
// For the node solves of a search (and its polish step), after
// set_ipopt_options: bounds relaxed by 1e-10 of their size. A branch that
// fixes a binary leaves rows such as x - 27.5 b <= 0, x >= 0 with no
// interior; without relaxation a quarter of such node solves failed and the
// search dropped their subtrees, optimum included.
void relax_bounds_for_search(Ipopt::OptionsList& o, const std::string& prefix);
}  // namespace opt
