// An LP-based branch and bound for a convex quadratic objective over linear
// rows (outer approximation): Cbc searches the linear rows with one epigraph
// column per term of the objective, a cut generator adds the terms' tangents
// at every node's point, and each integer assignment met is solved exactly
// over the continuous columns. The points reported come from those exact
// solves; the bound is Cbc's over a relaxation that only underestimates the
// objective, so a gap it leaves is reported as it is.
#pragma once
#include <vector>

#include "optimizer/engine_log.h"
#include "optimizer/nlp_model.h"
#include "optimizer/quad_check.h"

namespace opt {

struct oa_search {
  bool ran = false;          // false: not applicable, or the root could not be bounded
  bool complete = false;     // Cbc searched the whole tree (no stop, no limit)
  std::vector<double> x;     // the best checked point
  double f = kInf;           // its objective, minimized sense
  double bound = -kInf;      // a valid lower bound, minimized sense
  double relaxation = kInf;  // the continuous relaxation's optimum, when solved
  long nodes = 0;
  int solutions = 0;  // improving points found
};

// Runs the search on p->m (quadratic objective, linear rows, no sets or
// indicator rows); p->res is left alone.
oa_search search_outer_approximation(XPRSprob p, const quad_verdict& v, const nlp_model& nlp,
                                     stop_state& stop);

}  // namespace opt
