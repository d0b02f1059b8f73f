// Irreducible infeasible subsets of a linear problem's rows and bounds.
#pragma once
#include <cstddef>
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

// How the search runs; the defaults are the calls' own. Tests start from
// every row and bound to reach the block deletion.
struct iis_options {
  bool whole_candidate = false;  // skip the elastic proof
  std::size_t block = 16;        // members per block on large candidates
};

// Finds one IIS of m's linear rows and bounds, integrality ignored: an
// elastic solve picks the rows and bounds its proof of infeasibility uses,
// then a deletion filter (dual simplex warm-started after each deletion)
// drops every member the rest stays infeasible without. Returns false when
// the problem is feasible.
bool find_iis(const model& m, iis_set& out, const iis_options& how = {});

}  // namespace opt
