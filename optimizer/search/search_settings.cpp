// The controls that act on Cbc's model itself, just before its search: node
// selection and the heuristics' frequency and effort (in the search module).
#include "CbcCompareDepth.hpp"
#include "CbcCompareEstimate.hpp"
#include "CbcCompareObjective.hpp"
#include "CbcHeuristic.hpp"
#include "CbcModel.hpp"
#include "optimizer/controls.h"
#include "optimizer/engine_settings.h"
#include "optimizer/xprs_names.h"

namespace opt {

void tune_search(const control_set& c, CbcModel& m) {
  int nodes = c.i(XPRS_NODESELECTION);
  if (nodes == 2) {
    CbcCompareObjective best;
    m.setNodeComparison(best);
  } else if (nodes == 3 || nodes == 5) {
    CbcCompareDepth depth;
    m.setNodeComparison(depth);
  } else if (c.i(XPRS_BACKTRACK) == 2) {
    CbcCompareEstimate estimate;
    m.setNodeComparison(estimate);
  }
  int freq = c.i(XPRS_HEURFREQ), limit = c.i(XPRS_HEURNODES);
  for (int k = 0; k < m.numberHeuristics(); ++k) {
    CbcHeuristic* h = m.heuristic(k);
    if (freq == 0) {
      // when: 0 off, 1 root, 2 not the root, 3 always; tens are flags
      int base = h->when() % 10, flags = h->when() - base;
      if (base >= 2) h->setWhen(flags + (base == 3 ? 1 : 0));
    }
    if (limit >= 0) h->setNumberNodes(limit);
  }
}

}  // namespace opt
