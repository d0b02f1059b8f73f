// Second-order cones among the quadratic rows: convex sets although their
// matrices are indefinite.
#pragma once
#include "optimizer/quad_forms.h"

namespace opt {

enum class cone_kind { none, standard, rotated };

// x'Px <= c t^2 (standard) or x'Px <= c t u (rotated), P semidefinite on the
// other columns, c > 0, t and u with non-negative lower bounds.
struct cone {
  cone_kind kind = cone_kind::none;
  int t = -1, u = -1;
  double c = 0;
};

// q is the row's matrix in the <= sense (a >= row negated), rhs its
// right-hand side in that sense; a row with a linear part is no cone.
cone detect_cone(const sym_matrix& q, double rhs, bool has_linear, const std::vector<double>& lb);

}  // namespace opt
