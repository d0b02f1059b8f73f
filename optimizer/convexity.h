// Semidefiniteness of the quadratic forms, by a symmetric elimination
// (LDL' with a minimum-degree order on the sparse part, diagonal pivoting on
// a dense remainder) that stops at the first negative pivot.
#pragma once
#include "optimizer/quad_forms.h"

namespace opt {

// True when M is positive semidefinite up to a relative tolerance: a pivot
// counts as negative below -1e-9 times the largest entry of its row, and a
// zero pivot must have a zero row left.
bool positive_semidefinite(const sym_matrix& m);

// A dense Cholesky factorization of k x k values (the lower triangle row by
// row, that is the upper one column by column), on an optimised BLAS: true
// when it succeeds, which proves the matrix positive definite. Once given,
// a large dense remainder tries it first; its failure proves nothing, and
// the pivoted elimination decides as without it.
using dense_cholesky_fn = bool (*)(int k, double* a);
void use_dense_cholesky(dense_cholesky_fn f);

}  // namespace opt
