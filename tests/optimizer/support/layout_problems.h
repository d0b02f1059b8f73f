// Convex facility-layout MIQPs: rectangles placed without overlap in a
// region, the pairs' flows and each facility's pull to its anchor point
// priced by squared distances. For each pair four binaries choose the
// relation that holds (i left of j, j left of i, i below j, j below i;
// at least one) through big-M rows. With zones, the region is cut into
// vertical strips and each facility lies in one: x_i = sum_k u_ik with
// (lo_k + w_i/2) z_ik <= u_ik <= (hi_k - w_i/2) z_ik, sum_k z_ik = 1, z
// binary -- rows without an interior once a z is fixed at 0, where interior
// point node solves used to fail. Columns: the centres x_0..x_{n-1},
// y_0..y_{n-1}, four binaries per pair (i < j) in that order, then per
// facility and zone u_ik and z_ik.
#pragma once
#include <vector>

#include "quad_problems.h"

namespace testlayout {

struct layout {
  int n = 0;
  std::vector<double> w, h;               // sizes
  double width = 0, height = 0;           // the region [0, width] x [0, height]
  std::vector<std::vector<double>> flow;  // flow[i][j], i < j
  std::vector<double> ax, ay, pull;       // anchor points and their weights
  int zones = 0;                          // strips of equal width; 0: none

  int columns() const { return 2 * n + 2 * n * (n - 1) + 2 * n * zones; }
  // Sum of flow * squared distance and pull * squared distance to the anchors.
  double cost(const double* x, const double* y) const;
  // The part of cost() the problem's objective leaves out.
  double constant() const;
};

layout make_layout(int n, unsigned seed, int zones = 0);

testqp::problem layout_problem(const layout& l);

// The optimal cost (constant included) by a search of its own: depth first
// over the facilities' zones and the pairs' relations (one holding per pair
// is enough, as more only restrict), each node's convex QP over the relations chosen so far solved
// by Ipopt, pruned by those bounds.
double layout_optimum(const layout& l);

}  // namespace testlayout
