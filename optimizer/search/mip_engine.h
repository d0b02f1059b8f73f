// Cbc's search on a problem with integer columns (not only its relaxation),
// its answers checked before they count.
#pragma once
#include "optimizer/problem.h"

namespace opt {

int solve_mip_cbc(XPRSprob p);

}  // namespace opt
