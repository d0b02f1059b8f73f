// Rows with a role beyond a plain constraint: indicator rows, which hold only
// when their column takes a value, and delayed rows, which the search may
// check late. Stored in the model; the engines must honour them.
#include <algorithm>
#include <string>

#include "optimizer/guard.h"
#include "optimizer/problem.h"

extern "C" {

int XPRSsetindicators(XPRSprob prob, int n, const int rows[], const int cols[], const int comps[]) {
  return opt::guarded(prob, "XPRSsetindicators", [&]() -> int {
    constexpr const char* CALL = "XPRSsetindicators";
    if (!opt::valid(prob, CALL)) return 1;
    opt::model& m = prob->m;
    auto bad = [&](const std::string& t) { return opt::fail(prob, std::string(CALL) + ": " + t); };
    if (!m.loaded) return bad("no problem is loaded");
    if (n < 0) return bad("negative number of rows");
    if (n > 0 && (!rows || !cols || !comps)) return bad("missing arrays");
    for (int k = 0; k < n; ++k) {
      if (rows[k] < 0 || rows[k] >= m.nrows)
        return bad("row " + std::to_string(rows[k]) + " out of range");
      if (comps[k] != 0 && (cols[k] < 0 || cols[k] >= m.ncols))
        return bad("column " + std::to_string(cols[k]) + " out of range");
      if (comps[k] < -1 || comps[k] > 1)
        return bad("complement flag of row " + std::to_string(rows[k]) + " is not -1, 0 or 1");
    }
    for (int k = 0; k < n; ++k) {
      // A later entry for the same row replaces an earlier one; 0 clears it.
      auto at = std::find(m.ind_row.begin(), m.ind_row.end(), rows[k]);
      if (at != m.ind_row.end()) {
        auto i = at - m.ind_row.begin();
        m.ind_row.erase(at);
        m.ind_col.erase(m.ind_col.begin() + i);
        m.ind_comp.erase(m.ind_comp.begin() + i);
      }
      if (comps[k] == 0) continue;
      m.ind_row.push_back(rows[k]);
      m.ind_col.push_back(cols[k]);
      m.ind_comp.push_back(comps[k]);
    }
    prob->res = opt::results{};
    return 0;
  });
}

int XPRSloaddelayedrows(XPRSprob prob, int n, const int rows[]) {
  return opt::guarded(prob, "XPRSloaddelayedrows", [&]() -> int {
    constexpr const char* CALL = "XPRSloaddelayedrows";
    if (!opt::valid(prob, CALL)) return 1;
    opt::model& m = prob->m;
    auto bad = [&](const std::string& t) { return opt::fail(prob, std::string(CALL) + ": " + t); };
    if (!m.loaded) return bad("no problem is loaded");
    if (n < 0) return bad("negative number of rows");
    if (n > 0 && !rows) return bad("no row numbers");
    for (int k = 0; k < n; ++k)
      if (rows[k] < 0 || rows[k] >= m.nrows)
        return bad("row " + std::to_string(rows[k]) + " out of range");
    m.delayed_rows.insert(m.delayed_rows.end(), rows, rows + n);
    std::sort(m.delayed_rows.begin(), m.delayed_rows.end());
    m.delayed_rows.erase(std::unique(m.delayed_rows.begin(), m.delayed_rows.end()),
                         m.delayed_rows.end());
    prob->res = opt::results{};
    return 0;
  });
}

}  // extern "C"
