// Basis statuses between the library's convention (1 basic, 0 at lower,
// 2 at upper, 3 super-basic; a row's status describes its activity) and Clp's.
#pragma once
#include <vector>

#include "ClpSimplex.hpp"

namespace opt {

void put_clp_basis(ClpSimplex& s, const std::vector<int>& rowstat, const std::vector<int>& colstat);
void take_clp_basis(const ClpSimplex& s, std::vector<int>& rowstat, std::vector<int>& colstat);

}  // namespace opt
