// The evidence behind every verdict on a convex quadratic objective over
// linear rows: an optimum passes the optimality conditions, an infeasible
// problem has a checked Farkas combination of its rows, an unbounded one a
// checked descent direction and a feasible point. The engines' own statuses
// are never taken as evidence.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "ClpEventHandler.hpp"
#include "optimizer/model.h"
#include "optimizer/quad_forms.h"

namespace opt {

// The problem minimized: sense * c and sense * H.
struct qp_data {
  std::vector<double> c;
  sym_matrix h;
};
qp_data minimized(const model& m);

// Calls fn(i, j, v) for each stored entry of the lower triangle, in
// O(entries log n): the forms of a row touch few of many columns.
template <class F>
void for_each_entry(const sym_matrix& q, F fn) {
  int nnz = static_cast<int>(q.val.size());
  for (int k = 0, j = 0; k < nnz; ++k) {
    if (k >= q.start[j + 1])
      j = static_cast<int>(std::upper_bound(q.start.begin() + j + 1, q.start.end(), k) -
                           q.start.begin()) -
          1;
    fn(q.row[k], j, q.val[k]);
  }
}

// x'Qx, with 2w Qx (w times its gradient) added to out; only Q's entries
// are visited.
double add_form(const sym_matrix& q, const double* x, double w, double* out);

// Empty when x with row duals y (of the minimized problem) is optimal:
// every bound and row within ptol (relative to 1 + |bound|), reduced costs
// g - A'y (g = c + Hx) and duals beyond dtol (relative to the largest |g|)
// only of the signs their bounds allow, and a duality gap (complementary
// slackness) within dtol of 1 + |objective|. Otherwise what failed first.
std::string kkt_failure(const model& m, const qp_data& d, const double* x, const double* y,
                        double ptol, double dtol);

// The same with quadratic rows a'x + x'Qx (forms): activities and row
// gradients at x. On convex rows the conditions and the gap bound the
// objective as on linear ones.
std::string curved_kkt_failure(const model& m, const qp_data& d, const std::vector<row_form>& forms,
                               const double* x, const double* y, double ptol, double dtol);

// A feasible point of a convex problem is optimal exactly when it also
// solves the linear program whose objective is the gradient there; that
// program's duals are then multipliers of the point. False when the program
// does not confirm x.
bool linearized_duals(const model& m, const qp_data& d, const double* x, std::vector<double>& y,
                      ClpEventHandler* handler);

// The problem with each quadratic row replaced by its linearization at x,
// every row a loaded one. A convex problem's optimum x solves the linear
// program over these rows with the gradient at x as its objective, so
// linearized_duals on it gives multipliers of x.
model linearized(const model& m, const std::vector<row_form>& forms, const double* x);

// Is x within ptol of every bound and row?
bool point_feasible(const model& m, const double* x, double ptol);

enum class rows_kind { unknown, feasible, infeasible };

struct rows_verdict {
  rows_kind kind = rows_kind::unknown;
  std::vector<double> x;  // a point within ptol when feasible
};

// Whether the rows and bounds (the objective ignored) have a point. Clp's
// status is no proof (its dual simplex says "infeasible" on some feasible
// problems): feasible comes with a point that is checked, infeasible with
// row multipliers whose combination is checked to contradict the bounds.
rows_verdict certify_rows(const model& m, double ptol, ClpEventHandler* handler);

// Row multipliers y (either sign) prove infeasibility: the combination
// y'Ax cannot reach, over the bounds of x, the range the rows allow it.
bool farkas_certifies(const model& m, const std::vector<double>& y);

// A convex quadratic is unbounded below on a non-empty polyhedron exactly
// when some direction keeps every row and bound, has Hd = 0 and c'd < 0.
// Returns such a direction, checked, or an empty vector. With forms, the
// quadratic rows' too: a direction with Qd = 0 keeps a'x + x'Qx moving as
// a'd does (on convex rows exactly their recession directions).
std::vector<double> descent_ray(const model& m, const qp_data& d, ClpEventHandler* handler,
                                const std::vector<row_form>* forms = nullptr);

}  // namespace opt
