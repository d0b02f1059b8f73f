#include "optimizer/coin_model.h"

#include <algorithm>
#include <memory>

namespace opt {

coin_arrays to_coin(const model& m) {
  coin_arrays c;
  const int n = m.ncols;
  // The matrix takes these arrays over: its million entries are written
  // once here and not copied again on the way in.
  std::unique_ptr<int[]> len(new int[n]);
  for (int j = 0; j < n; ++j) len[j] = static_cast<int>(m.start[j + 1] - m.start[j]);
  for (int c2 : m.add_col) ++len[c2];
  std::unique_ptr<CoinBigIndex[]> start(new CoinBigIndex[n + 1]);
  start[0] = 0;
  for (int j = 0; j < n; ++j) start[j + 1] = start[j] + len[j];
  const CoinBigIndex nz = start[n];
  std::unique_ptr<int[]> rows(new int[nz]);
  std::unique_ptr<double[]> vals(new double[nz]);
  // Loaded rows first in each column, then the added ones.
  for (int j = 0; j < n; ++j) {
    std::int64_t b = m.start[j], e = m.start[j + 1];
    std::copy(m.rowind.begin() + b, m.rowind.begin() + e, rows.get() + start[j]);
    std::copy(m.val.begin() + b, m.val.begin() + e, vals.get() + start[j]);
  }
  int added = m.nrows - m.loaded_rows;
  if (added > 0) {
    std::vector<CoinBigIndex> fill(n);
    for (int j = 0; j < n; ++j)
      fill[j] = start[j] + static_cast<CoinBigIndex>(m.start[j + 1] - m.start[j]);
    for (int r = 0; r < added; ++r)
      for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k) {
        int j = m.add_col[k];
        rows[fill[j]] = m.loaded_rows + r;
        vals[fill[j]++] = m.add_val[k];
      }
  }
  double* e = vals.release();
  int* i = rows.release();
  CoinBigIndex* st = start.release();
  int* l = len.release();
  c.matrix.assignMatrix(true, m.nrows, n, nz, e, i, st, l);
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
