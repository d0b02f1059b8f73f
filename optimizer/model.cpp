#include "optimizer/model.h"

namespace opt {

bool model::is_mip() const {
  for (char t : coltype)
    if (t != 'C') return true;
  return !settype.empty();
}

// Right-hand sides of 1e20 and more count as infinite, like bounds: a row
// x <= 1e100 is no restriction.
double model::row_lower(int i) const {
  switch (rowtype[i]) {
    case 'G':
    case 'E':
      return clean_bound(rhs[i]);
    case 'R':
      return clean_bound(rhs[i] - range[i]);
    default:
      return -kInf;
  }
}

double model::row_upper(int i) const {
  switch (rowtype[i]) {
    case 'L':
    case 'E':
    case 'R':
      return clean_bound(rhs[i]);
    default:
      return kInf;
  }
}

std::vector<double> model::activities(const double* x) const {
  std::vector<double> act(nrows, 0.0);
  for (int j = 0; j < ncols; ++j)
    for (std::int64_t k = start[j]; k < start[j + 1]; ++k) act[rowind[k]] += val[k] * x[j];
  for (int r = 0; r + loaded_rows < nrows; ++r)
    for (std::int64_t k = add_start[r]; k < add_start[r + 1]; ++k)
      act[loaded_rows + r] += add_val[k] * x[add_col[k]];
  return act;
}

}  // namespace opt
