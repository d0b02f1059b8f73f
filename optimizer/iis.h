// Irreducible infeasible subsets of a linear problem's rows and bounds.
#pragma once
#include <vector>

#include "optimizer/model.h"

namespace opt {

// One member: a row (letter G, L or E; a range row by the side in conflict)
// or a column bound (L, U, or F for a fixed column).
struct iis_member {
  int index = 0;
  char letter = 0;
  bool isolated = false;  // relaxing this member alone makes the problem feasible
  double multiplier = 0;  // its weight in the proof of infeasibility
};

struct iis_set {
  std::vector<iis_member> rows, cols;  // ascending indices
};

// Finds one IIS of m's linear rows and bounds, integrality ignored: an
// elastic solve picks the rows and bounds its proof of infeasibility uses,
// then a deletion filter (dual simplex warm-started after each deletion)
// drops every member the rest stays infeasible without. Returns false when
// the problem is feasible.
bool find_iis(const model& m, iis_set& out);

}  // namespace opt
