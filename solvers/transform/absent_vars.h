// Per objective, the variables missing from its linear part (for gradient
// evaluation): KEL::obj_absent.
#pragma once

struct KEL;

// Builds the lists in the current numbering (null when every objective has
// every variable).
void absent_vars_build(KEL* k);
// Cuts each list at its first entry that is negative or not below var_count.
void absent_vars_trim(KEL* k);
