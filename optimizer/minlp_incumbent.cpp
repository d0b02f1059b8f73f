/*
 * Decides whether a point satisfies the integer problem and turns an accepted one into MIP
 * results. acceptable_incumbent is the gate, testing integrality, then the ordered sets, then
 * feasibility through nlp_model. results_from_incumbent sends a point through that gate before
 * set_mip_solution fills in the values and the statuses are set.
 */
#include "optimizer/minlp_incumbent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

bool sets_kept(const model& m, const double* x, double tol) {
  for (std::size_t s = 0; s < m.settype.size(); ++s) {
    int first = -1, last = -1, count = 0;
    for (auto k = m.setstart[s]; k < m.setstart[s + 1]; ++k)
      if (std::fabs(x[m.setind[k]]) > tol) {
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
        ++count;
      }
    if (count == 0) continue;
    // Type 1 allows one nonzero, other types two neighbours in stored order: positions 4 and 5
    // pass, 4 and 6 do not.
    if (m.settype[s] == '1' ? count > 1 : last - first > 1) return false;
  }
  return true;
}

}  // namespace

bool integer_column(const model& m, int j) { return m.coltype[j] == 'I' || m.coltype[j] == 'B'; }

bool acceptable_incumbent(XPRSprob p, const nlp_model& nlp, const double* x) {
  const model& m = p->m;
  double inttol = p->ctl.d(XPRS_MIPTOL);
  // The negated comparison also turns away a NaN, which would slip past a plain > test.
  for (int j = 0; j < m.ncols; ++j)
    if (integer_column(m, j) && !(std::fabs(x[j] - std::round(x[j])) <= inttol)) return false;
  return sets_kept(m, x, inttol) && nlp.feasible(x, ipopt_primal_tol(p));
}

void set_mip_solution(const nlp_model& nlp, const std::vector<double>& x, results& r) {
  results point;
  nlp.solution(x.data(), nullptr, point);
  r.have_mipsol = true;
  r.mipx = std::move(point.x);
  r.mipslack = std::move(point.slack);
  r.mipobj = point.lpobj;
}

bool results_from_incumbent(XPRSprob p, const quad_verdict& v, const std::vector<double>& x,
                            results& r) {
  // The size is checked before the raw pointer is used, and r stays untouched on either failure.
  if (static_cast<int>(x.size()) != p->m.ncols) return false;
  nlp_model nlp(p->m, v.rows, {});
  if (!acceptable_incumbent(p, nlp, x.data())) return false;
  set_mip_solution(nlp, x, r);
  r.mipsols = 1;
  r.mipstatus = 4;
  r.lpstatus = 4;
  // Nothing is proven about how good the point is, so the bound is infinite on the improving side.
  r.bestbound = p->m.sense > 0 ? -kInf : kInf;
  return true;
}

}  // namespace opt
