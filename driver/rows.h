// The optimizer's row table from constraint bounds.
#pragma once

// m rows from interleaved bounds (lower, upper per row): type N, G, E, L or
// R, the right-hand side and, for R rows, the range up - lo (other range
// entries are left as they are). Bounds of magnitude 1e20 and more are
// infinite.
void make_rows(int m, const double* bounds, char* type, double* rhs, double* range);
