#include "driver/rows.h"

#include <cmath>

void make_rows(int m, const double* bounds, char* type, double* rhs, double* range) {
  for (int i = 0; i < m; ++i) {
    double lo = bounds[2 * i], up = bounds[2 * i + 1];
    bool lo_inf = std::isinf(lo) && lo < 0;
    bool up_inf = std::isinf(up) && up > 0;
    if (lo_inf && up_inf) {
      type[i] = 'N';
      rhs[i] = 0;
    } else if (up_inf) {
      type[i] = 'G';
      rhs[i] = lo;
    } else if (lo == up) {
      type[i] = 'E';
      rhs[i] = lo;
    } else if (lo_inf) {
      type[i] = 'L';
      rhs[i] = up;
    } else {
      type[i] = 'R';
      rhs[i] = up;
      range[i] = up - lo;
    }
  }
}
