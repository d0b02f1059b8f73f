/*
 * Factors a symmetric matrix in place with LAPACK, returning false when it is not numerically
 * positive definite.
 */
#include "optimizer/nonlinear/dense_cholesky.h"

#include <cstddef>

extern "C" void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info,
                        std::size_t uplo_length);

namespace opt {

bool dense_cholesky(int k, double* a) {
  int info = 0;
  dpotrf_("U", &k, a, &k, &info, 1);
  return info == 0;
}

}  // namespace opt
