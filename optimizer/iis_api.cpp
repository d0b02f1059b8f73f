// XPRSiisfirst and XPRSgetiisdata: one IIS of the loaded problem's linear
// rows and bounds (integrality ignored), kept until the next load or solve.
#include <memory>

#include "optimizer/analysis.h"
#include "optimizer/guard.h"
#include "optimizer/iis.h"
#include "optimizer/problem.h"

using opt::fail;

namespace opt {

analysis& analysis_of(XPRSprob p) {
  if (!p->analysis) p->analysis = std::make_shared<analysis>();
  return *p->analysis;
}

}  // namespace opt

extern "C" {

// status: 0 an IIS was found, 1 the problem is feasible.
int XPRSiisfirst(XPRSprob prob, int mode, int* status) {
  return opt::guarded(prob, "XPRSiisfirst", [&]() -> int {
    if (!opt::valid(prob, "XPRSiisfirst")) return 1;
    if (!prob->m.loaded) return fail(prob, "XPRSiisfirst: no problem is loaded");
    if (mode != 1)
      return fail(prob,
                  "XPRSiisfirst: mode " + std::to_string(mode) + " is not supported (only 1)");
    if (!prob->m.qrows.empty())
      return fail(prob, "XPRSiisfirst: problems with quadratic rows are not supported");
    // Their rows hold only on one side of a column: not a linear system.
    if (!prob->m.ind_row.empty())
      return fail(prob, "XPRSiisfirst: problems with indicator rows are not supported");
    opt::analysis& a = opt::analysis_of(prob);
    a.iis_found = opt::find_iis(prob->m, a.iis);
    if (!a.iis_found) a.iis = opt::iis_set{};
    if (status) *status = a.iis_found ? 0 : 1;
    return 0;
  });
}

// Counts into nrows and ncols; every array may be null.
int XPRSgetiisdata(XPRSprob prob, int num, int* nrows, int* ncols, int rows[], int cols[],
                   char rowtype[], char bndtype[], double duals[], double djs[], char isorows[],
                   char isocols[]) {
  return opt::guarded(prob, "XPRSgetiisdata", [&]() -> int {
    if (!opt::valid(prob, "XPRSgetiisdata")) return 1;
    if (!prob->analysis || !prob->analysis->iis_found)
      return fail(prob, "XPRSgetiisdata: no IIS has been found (call XPRSiisfirst)");
    if (num != 1)
      return fail(prob, "XPRSgetiisdata: IIS " + std::to_string(num) + " does not exist (only 1)");
    const opt::iis_set& s = prob->analysis->iis;
    if (nrows) *nrows = static_cast<int>(s.rows.size());
    if (ncols) *ncols = static_cast<int>(s.cols.size());
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
      if (rows) rows[i] = s.rows[i].index;
      if (rowtype) rowtype[i] = s.rows[i].letter;
      if (duals) duals[i] = s.rows[i].multiplier;
      if (isorows) isorows[i] = s.rows[i].isolated ? 1 : 0;
    }
    for (std::size_t j = 0; j < s.cols.size(); ++j) {
      if (cols) cols[j] = s.cols[j].index;
      if (bndtype) bndtype[j] = s.cols[j].letter;
      if (djs) djs[j] = s.cols[j].multiplier;
      if (isocols) isocols[j] = s.cols[j].isolated ? 1 : 0;
    }
    return 0;
  });
}

}  // extern "C"
