#include "optimizer/cones.h"

#include "optimizer/convexity.h"

namespace opt {
namespace {

// The matrix without the entries of columns t and u.
sym_matrix without(const sym_matrix& q, int t, int u) {
  std::vector<sym_term> rest;
  for (int j = 0; j < q.n; ++j)
    for (int k = q.start[j]; k < q.start[j + 1]; ++k) {
      int i = q.row[k];
      if (i != t && i != u && j != t && j != u) rest.push_back({i, j, q.val[k]});
    }
  return make_sym(q.n, std::move(rest));
}

}  // namespace

cone detect_cone(const sym_matrix& q, double rhs, bool has_linear, const std::vector<double>& lb) {
  // x'Px + |rhs| <= c t^2 is still a cone in (x, sqrt|rhs|, t).
  if (has_linear || rhs > 0) return {};
  // The cone's columns appear in no other entry: t alone on the diagonal
  // with a negative value, or t and u in one negative cross term.
  std::vector<int> entries(q.n, 0);
  for (int j = 0; j < q.n; ++j)
    for (int k = q.start[j]; k < q.start[j + 1]; ++k) {
      ++entries[j];
      if (q.row[k] != j) ++entries[q.row[k]];
    }
  cone c;
  int negative_diagonals = 0;
  for (int j = 0; j < q.n; ++j)
    for (int k = q.start[j]; k < q.start[j + 1]; ++k) {
      int i = q.row[k];
      if (q.val[k] >= 0) continue;
      if (i == j) {
        ++negative_diagonals;
        c = {cone_kind::standard, j, -1, -q.val[k]};
      } else if (c.kind == cone_kind::none && entries[i] == 1 && entries[j] == 1) {
        c = {cone_kind::rotated, j, i, -2 * q.val[k]};
      }
    }
  if (negative_diagonals > 1) return {};
  if (c.kind == cone_kind::none || entries[c.t] != 1 || lb[c.t] < 0) return {};
  if (c.u >= 0 && lb[c.u] < 0) return {};
  if (!positive_semidefinite(without(q, c.t, c.u))) return {};
  return c;
}

}  // namespace opt
