// Quadratic forms of the neutral model as symmetric sparse matrices.
//
// The objective is c'x + 1/2 x'Hx and a quadratic row is a'x + x'Qx: a term
// (i, j, v) of the load calls puts v at (i, j) and at (j, i), once on the
// diagonal, whichever triangle it came in.
#pragma once
#include <vector>

#include "optimizer/model.h"

namespace opt {

// Lower triangle, column-wise, duplicates merged and zeros dropped.
struct sym_matrix {
  int n = 0;
  std::vector<int> start;  // n + 1
  std::vector<int> row;    // row >= column
  std::vector<double> val;

  bool empty() const { return val.empty(); }
  // y = M x.
  void multiply(const double* x, double* y) const;
  // x'Mx.
  double form(const double* x) const;
  // Columns with at least one entry.
  std::vector<int> touched() const;
  sym_matrix negated() const;
};

struct sym_term {
  int i, j;
  double v;
};

sym_matrix make_sym(int n, std::vector<sym_term> terms);
sym_matrix objective_hessian(const model& m);  // H
// Q of each quadratic row, terms of repeated row numbers added together;
// ordered by row number.
struct row_form {
  int row;
  sym_matrix q;
};
std::vector<row_form> row_forms(const model& m);

// Linear coefficients of every row, row-wise (loaded and added rows).
struct row_lists {
  std::vector<std::vector<int>> col;
  std::vector<std::vector<double>> val;
};
row_lists linear_rows(const model& m);

}  // namespace opt
