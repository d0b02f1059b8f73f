// Semidefiniteness of the quadratic forms, by a symmetric elimination
// (LDL' with a minimum-degree order on the sparse part, diagonal pivoting on
// a dense remainder) that stops at the first negative pivot.
#pragma once
#include "optimizer/quad_forms.h"

namespace opt {

// True when M is positive semidefinite up to a relative tolerance: a pivot
// counts as negative below -1e-9 times the largest entry of its row, and a
// zero pivot must have a zero row left.
bool positive_semidefinite(const sym_matrix& m);

}  // namespace opt
