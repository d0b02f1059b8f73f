// Branching hints for the search: priorities and preferred directions.
#include <algorithm>

#include "optimizer/guard.h"
#include "optimizer/problem.h"

// Checks every entry before storing the first, so a refused argument leaves the hints of earlier
// calls as they were. A null prio or dir skips that kind of hint and keeps its stored values.
extern "C" int XPRSloaddirs(XPRSprob prob, int n, const int cols[], const int prio[],
                            const char dir[], const double /*uppseudo*/[],
                            const double /*downpseudo*/[]) {
  return opt::guarded(prob, "XPRSloaddirs", [&]() -> int {
    if (!opt::valid(prob, "XPRSloaddirs")) return 1;
    opt::model& m = prob->m;
    auto bad = [&](const std::string& t) { return opt::fail(prob, "XPRSloaddirs: " + t); };
    if (!m.loaded) return bad("no problem is loaded");
    if (n < 0) return bad("negative number of columns");
    if (n > 0 && !cols) return bad("no column numbers");
    for (int k = 0; k < n; ++k) {
      if (cols[k] < 0 || cols[k] >= m.ncols)
        return bad("column " + std::to_string(cols[k]) + " out of range");
      if (prio && prio[k] < 0)
        return bad("negative priority for column " + std::to_string(cols[k]));
      if (dir && dir[k] != 'U' && dir[k] != 'D' && dir[k] != 'N')
        return bad("direction of column " + std::to_string(cols[k]) + " is not U, D or N");
    }
    // Each array given replaces its whole earlier set, so unlisted columns fall back to -1 or 'N'.
    // Negative priorities were refused above, so -1 can't clash with a caller's value.
    if (prio) m.priority.assign(m.ncols, -1);
    if (dir) m.direction.assign(m.ncols, 'N');
    // A column listed twice keeps its last entry.
    for (int k = 0; k < n; ++k) {
      if (prio) m.priority[cols[k]] = prio[k];
      if (dir) m.direction[cols[k]] = dir[k];
    }
    return 0;
  });
}
