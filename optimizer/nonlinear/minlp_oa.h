// Outer approximation for a convex quadratic objective over linear rows:
// rounds of complete Cbc searches over the linear rows with one epigraph
// column per term of the objective and the terms' tangents as rows; each
// integer assignment Cbc takes is solved exactly over the continuous columns,
// and the tangents at those points join the next round. The points reported
// come from those exact solves; the bound is Cbc's over rows that only
// underestimate the objective, so a gap it leaves is reported as it is.
#pragma once
#include <vector>

#include "optimizer/engine_log.h"
#include "optimizer/nlp_model.h"
#include "optimizer/quad_check.h"

namespace opt {

struct oa_search {
  bool ran = false;          // false: a dense Hessian, or a relaxation not bounded by tangents
  bool complete = false;     // the last round searched its whole tree (no stop, no limit)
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
