#include "driver/rows.h"

namespace {
constexpr double infinite_bound = 1e20;
}  // namespace

void make_rows(int m, const double* bounds, char* type, double* rhs, double* range) {
  for (int i = 0; i < m; ++i) {
    double lo = bounds[2 * i], up = bounds[2 * i + 1];
    // The optimizer's infinity is 1e20: a bound beyond it is none. Taken
    // as finite, an upper one of 1e100 would turn the row into a range
    // whose lower end is lost (1e100 - (1e100 - lo) is 0).
    bool lo_inf = lo <= -infinite_bound;
    bool up_inf = up >= infinite_bound;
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
