// The neutral in-memory problem: what the load calls received, kept apart
// from the engines that solve it.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace opt {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
// Bounds at or beyond this magnitude count as infinite, like IEEE infinities.
inline constexpr double kInfBound = 1e20;

struct quad_row {
  int row;
  std::vector<int> col1, col2;
  std::vector<double> val;
};

struct model {
  std::string name;
  int ncols = 0;
  int nrows = 0;              // rows of the load call plus rows added since
  std::vector<char> rowtype;  // N G L E R
  std::vector<double> rhs, range;
  std::vector<double> obj;
  int sense = 1;  // 1 minimize, -1 maximize
  // Column-wise matrix of the loaded rows.
  std::vector<std::int64_t> start;  // ncols + 1
  std::vector<int> rowind;
  std::vector<double> val;
  // Rows added after the load, row-wise; their numbers follow the loaded rows.
  int loaded_rows = 0;
  std::vector<std::int64_t> add_start{0};
  std::vector<int> add_col;
  std::vector<double> add_val;
  std::vector<double> lb, ub;  // infinite bounds are +-kInf
  std::vector<char> coltype;   // C, I, B
  // Quadratic objective terms (upper triangle, as given) and rows.
  std::vector<int> qobj1, qobj2;
  std::vector<double> qobjv;
  std::vector<quad_row> qrows;
  // Special ordered sets.
  std::vector<char> settype;
  std::vector<std::int64_t> setstart{0};
  std::vector<int> setind;
  std::vector<double> setref;
  // Indicator rows: row ind_row[k] must hold when column ind_col[k] is 1
  // (ind_comp[k] = 1) or 0 (-1). One entry per row at most.
  std::vector<int> ind_row, ind_col, ind_comp;
  // Delayed (lazy) rows, ascending, each once.
  std::vector<int> delayed_rows;
  // Branching priorities and preferred directions, per column.
  std::vector<int> priority;
  std::vector<char> direction;
  bool loaded = false;

  bool is_mip() const;
  std::int64_t nonzeros() const { return static_cast<std::int64_t>(val.size() + add_val.size()); }
  // Lower and upper activity bounds of row i (+-kInf when absent or of
  // magnitude kInfBound and more).
  double row_lower(int i) const;
  double row_upper(int i) const;
  // Activities a_i x of all rows.
  std::vector<double> activities(const double* x) const;
};

inline double clean_bound(double b) {
  if (b >= kInfBound) return kInf;
  if (b <= -kInfBound) return -kInf;
  return b;
}

}  // namespace opt
