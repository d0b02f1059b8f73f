#include "optimizer/coin_model.h"

namespace opt {

coin_arrays to_coin(const model& m) {
  coin_arrays c;
  // Merge the added rows into the column-wise matrix.
  std::vector<int> count(m.ncols, 0);
  for (int j = 0; j < m.ncols; ++j) count[j] = static_cast<int>(m.start[j + 1] - m.start[j]);
  for (int c2 : m.add_col) ++count[c2];
  std::vector<int> start(m.ncols + 1, 0);
  for (int j = 0; j < m.ncols; ++j) start[j + 1] = start[j] + count[j];
  std::vector<int> rows(start[m.ncols]);
  std::vector<double> vals(start[m.ncols]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) {
      rows[fill[j]] = m.rowind[k];
      vals[fill[j]++] = m.val[k];
    }
  int added = m.nrows - m.loaded_rows;
  for (int r = 0; r < added; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k) {
      int j = m.add_col[k];
      rows[fill[j]] = m.loaded_rows + r;
      vals[fill[j]++] = m.add_val[k];
    }
  c.matrix = CoinPackedMatrix(true, m.nrows, m.ncols, start[m.ncols], vals.data(), rows.data(), start.data(),
                              count.data());
  c.obj = m.obj;
  c.collb.resize(m.ncols);
  c.colub.resize(m.ncols);
  for (int j = 0; j < m.ncols; ++j) {
    c.collb[j] = to_coin_bound(m.lb[j]);
    c.colub[j] = to_coin_bound(m.ub[j]);
  }
  c.rowlb.resize(m.nrows);
  c.rowub.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) {
    c.rowlb[i] = to_coin_bound(m.row_lower(i));
    c.rowub[i] = to_coin_bound(m.row_upper(i));
  }
  return c;
}

}  // namespace opt
