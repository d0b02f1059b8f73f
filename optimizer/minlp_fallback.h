// A plain branch-and-bound whose every node is a continuous problem solved by
// the checked quadratic chain (qp_engine.h): slower than Bonmin, but each
// pruned node has a certificate (a Farkas combination or a checked optimum
// no better than the incumbent), so its verdicts need no trust. Used for a
// quadratic objective over linear rows when Bonmin gives no answer that can
// be backed, and to find an integer point of an unbounded relaxation.
#pragma once
#include <vector>

#include "optimizer/engine_log.h"
#include "optimizer/nlp_model.h"
#include "optimizer/quad_check.h"

namespace opt {

struct checked_search {
  int status = 3;         // MIP status: 6 optimal, 5 infeasible, 4 stopped with a point, 3 without
  std::vector<double> x;  // the best point, checked
  double f = kInf;        // its objective, minimized sense
  long nodes = 0;
  bool unbounded_node = false;  // a node's relaxation was unbounded
};

// Whether the search applies: linear rows, no sets or indicators.
bool checked_search_applies(const model& m, const quad_verdict& v);

// Searches p->m (restored on return). feasibility: the objective dropped,
// ending at the first integer point. seed, when not empty, is a checked
// integer point to beat. node_limit bounds the work.
checked_search search_checked(XPRSprob p, const quad_verdict& v, const nlp_model& nlp,
                              stop_state& stop, bool feasibility, const std::vector<double>& seed,
                              long node_limit);

// The problem settled without Bonmin, whose process died before it found a
// point: the relaxation classified, then the checked search. Fills p->res;
// runs in a contained child like Bonmin.
void solve_minlp_checked(XPRSprob p, const quad_verdict& v);

}  // namespace opt
