// Quadratic extraction: the explicit Hessian, linear part and constant of an
// objective or constraint whose expression code is a polynomial of degree at
// most two in the variables.
#pragma once
#include <cstdint>

// Column-wise full symmetric Hessian (both triangles and the diagonal), in
// one block from the general heap: release it with one free().
struct qpform {
  int ncol;                 // listed columns (with at least one entry)
  int nnz;                  // stored entries
  int* cols;                // variable of each listed column, ascending
  std::uint64_t* colstart;  // first entry of each listed column; [ncol] = nnz
  int* rows;                // variable of each entry, ascending per column
  double* vals;
};

struct qp_work;

// co >= 0: objective co; co < 0: constraint -1 - co (current numbering).
// form null: count only, nothing changes. Otherwise *form is set to null and
// then receives the record when the Hessian has an entry, the linear part and
// constant move into the problem record and the expression becomes 0.
// *ws: null on the first call, which creates the workspace.
// Returns -3 (co out of range), -2 (division by 0 while preparing defined
// variables), -1 (not quadratic), 0 (constant or no Hessian entry), or nnz.
std::int64_t mqpcheckv(int co, qpform** form, qp_work** ws);
// Frees the workspace and sets *ws to null.
void mqpcheckv_release(qp_work** ws);
