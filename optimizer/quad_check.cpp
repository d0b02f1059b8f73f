/*
 * Decides whether the objective and the quadratic rows are convex, and which rows count as cones.
 * A row that fails the semidefinite test can still pass as a cone. With check on, rows that pass
 * that test skip cone detection; with check off, inequality rows with a nonempty form all go
 * through it.
 */
#include "optimizer/quad_check.h"

#include "optimizer/convexity.h"

namespace opt {
namespace {

std::vector<char> rows_with_linear_part(const model& m) {
  std::vector<char> has(m.nrows, 0);
  for (std::size_t k = 0; k < m.val.size(); ++k)
    if (m.val[k] != 0) has[m.rowind[k]] = 1;
  for (int a = 0; a + m.loaded_rows < m.nrows; ++a)
    for (std::int64_t k = m.add_start[a]; k < m.add_start[a + 1]; ++k)
      if (m.add_val[k] != 0) has[m.loaded_rows + a] = 1;
  return has;
}

}  // namespace

quad_verdict check_quadratic(const model& m, bool check) {
  quad_verdict v;
  // Only the first reason is kept, but the row loop runs on, so the cone count is complete even
  // for a nonconvex problem.
  auto fails = [&](std::string why) {
    if (v.convex) v.why = std::move(why);
    v.convex = false;
  };
  if (check && !m.qobjv.empty()) {
    sym_matrix h = objective_hessian(m);
    if (!positive_semidefinite(m.sense > 0 ? h : h.negated()))
      fails(m.sense > 0 ? "the quadratic objective is not convex"
                        : "the quadratic objective of the maximization is not concave");
  }
  quad_rows_info& r = v.rows;
  r.forms = row_forms(m);
  r.cones.resize(r.forms.size());
  std::vector<char> linear = rows_with_linear_part(m);
  for (std::size_t f = 0; f < r.forms.size(); ++f) {
    int i = r.forms[f].row;
    const sym_matrix& q = r.forms[f].q;
    if (q.empty()) continue;
    std::string name = "quadratic row " + std::to_string(i);
    char t = m.rowtype[i];
    if (t == 'N') continue;
    if (t == 'E' || t == 'R') {
      if (check) fails(name + (t == 'E' ? " is an equality" : " has two sides"));
      continue;
    }
    // Turns a >= row into a <= row by negating both sides: -x^2 >= -4 is tested as x^2 <= 4.
    sym_matrix le = t == 'L' ? q : q.negated();
    if (check && positive_semidefinite(le)) continue;
    r.cones[f] = detect_cone(le, t == 'L' ? m.rhs[i] : -m.rhs[i], linear[i] != 0, m.lb);
    if (r.cones[f].kind != cone_kind::none)
      ++r.cone_count;
    else if (check)
      fails(name + (t == 'L' ? " is not convex" : " is not concave"));
  }
  return v;
}

}  // namespace opt
