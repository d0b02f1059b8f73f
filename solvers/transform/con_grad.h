// Per-constraint linear cell lists (KEL::con_grad) made from the column-wise
// matrix.
#pragma once

struct KEL;

// One list per problem-file constraint (plus the extra entries), cells in
// increasing column order; con_grad0 takes the same heads.
void build_con_grad(KEL* k);
