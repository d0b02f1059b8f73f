// The convexity check's dense Cholesky factorization on the module's BLAS.
#pragma once

namespace opt {

// LAPACK's dpotrf on the upper triangle of k x k values, column by column.
bool dense_cholesky(int k, double* a);

}  // namespace opt
