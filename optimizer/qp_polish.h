// An interior point of a convex quadratic problem over linear rows (Clp's
// barrier, Ipopt) ends near its optimal face, not on it: columns a little
// off their bounds with reduced costs of the same small size, which the
// gap test accepts but which are neither at the bound nor free. The polish
// step guesses the active bounds and rows from the point and its duals and
// solves the optimality equations on that face exactly.
#pragma once
#include <vector>

#include "optimizer/qp_checks.h"

namespace opt {

// Every reduced cost and dual beyond dtol (relative to the gradient's size)
// belongs to a bound or row side that x meets to 1e-9.
bool exact_complementarity(const model& m, const qp_data& d, const double* x, const double* y,
                           double dtol);

// Replaces x and y (of the minimized problem) and returns true when the
// point on the guessed face holds every bound and row within ptol, is no
// worse, and passes kkt_failure with every multiplier beyond dtol on a
// bound or row it meets exactly. Dense: only for at most max_size columns
// and rows together.
bool polish_qp_point(const model& m, const qp_data& d, std::vector<double>& x,
                     std::vector<double>& y, double ptol, double dtol, int max_size = 600);

}  // namespace opt
