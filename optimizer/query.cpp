// Queries of the loaded problem: row types and matrix columns.
#include <algorithm>

#include "optimizer/guard.h"
#include "optimizer/problem.h"

using opt::fail;

extern "C" {

// Both ends of the range are included: first 2, last 4 writes three characters, with no
// terminating zero. A problem without rows has no valid range.
int XPRSgetrowtype(XPRSprob prob, char rowtype[], int first, int last) {
  return opt::guarded(prob, "XPRSgetrowtype", [&]() -> int {
    if (!opt::valid(prob, "XPRSgetrowtype")) return 1;
    const opt::model& m = prob->m;
    if (first < 0 || last >= m.nrows || first > last)
      return fail(prob, "XPRSgetrowtype: rows out of range");
    if (!rowtype) return fail(prob, "XPRSgetrowtype: no buffer");
    std::copy(m.rowtype.begin() + first, m.rowtype.begin() + last + 1, rowtype);
    return 0;
  });
}

// Columns first..last with their entries in loaded and added rows, in row
// order. With start null only the number of entries is returned.
int XPRSgetcols(XPRSprob prob, XPRSint64 start[], int rowind[], double val[], XPRSint64 size,
                XPRSint64* nels, int first, int last) {
  return opt::guarded(prob, "XPRSgetcols", [&]() -> int {
    if (!opt::valid(prob, "XPRSgetcols")) return 1;
    const opt::model& m = prob->m;
    if (first < 0 || last >= m.ncols || first > last)
      return fail(prob, "XPRSgetcols: columns out of range");
    // One bucket per requested column, because the added rows are stored by row and have to be
    // scanned in full to find a column's entries.
    std::vector<std::vector<std::pair<int, double>>> cols(last - first + 1);
    for (int j = first; j <= last; ++j)
      for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k)
        cols[j - first].push_back({m.rowind[k], m.val[k]});
    for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
      for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k)
        if (m.add_col[k] >= first && m.add_col[k] <= last)
          cols[m.add_col[k] - first].push_back({m.loaded_rows + r, m.add_val[k]});
    XPRSint64 total = 0;
    for (auto& c : cols) total += static_cast<XPRSint64>(c.size());
    // Set before the size test, so a caller whose arrays are too small still learns how many
    // entries are needed.
    if (nels) *nels = total;
    if (!start) return 0;
    if (size < total)
      return fail(prob, "XPRSgetcols: the arrays hold " + std::to_string(size) + " entries, " +
                            std::to_string(total) + " are needed");
    if (total > 0 && (!rowind || !val)) return fail(prob, "XPRSgetcols: no arrays for the entries");
    XPRSint64 at = 0;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      start[j] = at;
      // Pairs compare by row number first, which gives the promised row order even if the loaded
      // entries of a column are unordered.
      std::sort(cols[j].begin(), cols[j].end());
      for (auto [r, v] : cols[j]) {
        rowind[at] = r;
        val[at++] = v;
      }
    }
    // start needs one element more than there are columns: two columns with 2 and 3 entries give
    // 0, 2, 5.
    start[cols.size()] = at;
    return 0;
  });
}

}  // extern "C"
