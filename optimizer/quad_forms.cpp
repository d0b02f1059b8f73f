/*
 * Builds the sparse symmetric matrices and row-wise lists that the quadratic code works on.
 * Objective and row terms both go through make_sym, whose sorted lower triangle multiply, form and
 * touched rely on.
 */
#include "optimizer/quad_forms.h"

#include <algorithm>

namespace opt {

// Terms are flipped into the lower triangle, sorted by column, then summed: (0, 1, 2) and (1, 0,
// 3) become one entry 5 at row 1, column 0. Sums of exactly 0 are dropped, so a form can end up
// empty.
sym_matrix make_sym(int n, std::vector<sym_term> terms) {
  for (sym_term& t : terms)
    if (t.i < t.j) std::swap(t.i, t.j);
  std::sort(terms.begin(), terms.end(), [](const sym_term& a, const sym_term& b) {
    return a.j != b.j ? a.j < b.j : a.i < b.i;
  });
  sym_matrix s;
  s.n = n;
  s.start.assign(n + 1, 0);
  for (std::size_t k = 0; k < terms.size();) {
    std::size_t e = k;
    double v = 0;
    while (e < terms.size() && terms[e].i == terms[k].i && terms[e].j == terms[k].j)
      v += terms[e++].v;
    if (v != 0) {
      s.row.push_back(terms[k].i);
      s.val.push_back(v);
      // Counts entries per column one place ahead; the running sum below turns the counts into
      // start offsets.
      ++s.start[terms[k].j + 1];
    }
    k = e;
  }
  for (int j = 0; j < n; ++j) s.start[j + 1] += s.start[j];
  return s;
}

// Each stored off-diagonal entry acts twice, for itself and its mirror image. y is cleared first,
// so it must not overlap x.
void sym_matrix::multiply(const double* x, double* y) const {
  std::fill(y, y + n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int k = start[j]; k < start[j + 1]; ++k) {
      int i = row[k];
      y[i] += val[k] * x[j];
      if (i != j) y[j] += val[k] * x[i];
    }
}

double sym_matrix::form(const double* x) const {
  double s = 0;
  for (int j = 0; j < n; ++j)
    for (int k = start[j]; k < start[j + 1]; ++k)
      s += (row[k] == j ? 1.0 : 2.0) * val[k] * x[row[k]] * x[j];
  return s;
}

std::vector<int> sym_matrix::touched() const {
  std::vector<char> mark(n, 0);
  for (int j = 0; j < n; ++j)
    for (int k = start[j]; k < start[j + 1]; ++k) mark[j] = mark[row[k]] = 1;
  std::vector<int> out;
  for (int j = 0; j < n; ++j)
    if (mark[j]) out.push_back(j);
  return out;
}

sym_matrix sym_matrix::negated() const {
  sym_matrix s = *this;
  for (double& v : s.val) v = -v;
  return s;
}

sym_matrix objective_hessian(const model& m) {
  std::vector<sym_term> t;
  t.reserve(m.qobjv.size());
  for (std::size_t k = 0; k < m.qobjv.size(); ++k)
    t.push_back({m.qobj1[k], m.qobj2[k], m.qobjv[k]});
  return make_sym(m.ncols, std::move(t));
}

std::vector<row_form> row_forms(const model& m) {
  std::vector<const quad_row*> rows;
  for (const quad_row& q : m.qrows) rows.push_back(&q);
  // Sorting brings parts with the same row number together, which the grouping loop needs;
  // pointers spare copying the rows.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const quad_row* a, const quad_row* b) { return a->row < b->row; });
  std::vector<row_form> out;
  for (std::size_t a = 0; a < rows.size();) {
    std::vector<sym_term> t;
    std::size_t b = a;
    for (; b < rows.size() && rows[b]->row == rows[a]->row; ++b)
      for (std::size_t k = 0; k < rows[b]->val.size(); ++k)
        t.push_back({rows[b]->col1[k], rows[b]->col2[k], rows[b]->val[k]});
    out.push_back({rows[a]->row, make_sym(m.ncols, std::move(t))});
    a = b;
  }
  return out;
}

// Loaded entries are stored by column and added ones by row. Walking the columns in order leaves
// each loaded row's list in ascending column order; a row without entries gets empty lists.
row_lists linear_rows(const model& m) {
  row_lists r;
  r.col.resize(m.nrows);
  r.val.resize(m.nrows);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) {
      r.col[m.rowind[k]].push_back(j);
      r.val[m.rowind[k]].push_back(m.val[k]);
    }
  for (int a = 0; a + m.loaded_rows < m.nrows; ++a)
    for (std::int64_t k = m.add_start[a]; k < m.add_start[a + 1]; ++k) {
      r.col[m.loaded_rows + a].push_back(m.add_col[k]);
      r.val[m.loaded_rows + a].push_back(m.add_val[k]);
    }
  return r;
}

}  // namespace opt
