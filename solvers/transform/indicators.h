// Logical constraints as indicator constraints: linear rows that must hold
// when a binary variable takes a given value.
#pragma once

// Called once per row: binary column j, complement flag c (the row holds
// when column j equals 1 - c), sense (0 <=, 1 >=, 2 =), n terms, right-hand
// side. Columns are in the current numbering. Nonzero: failure.
using add_indicator_fn = int (*)(void* data, int j, int c, int sense, int n, const int* cols,
                                 const double* coefs, double rhs);

// Walks every logical constraint of the current problem record in file
// order and hands its rows to add. Returns 0 when all were turned into rows
// (also when there are none), 1 when logical constraint err[0] (0-based) is
// not an indicator constraint (the rows of earlier ones were handed over),
// 3 when add failed with err[0] as its return value. err[1] is not written.
int indicator_constrs_KEL(void* data, add_indicator_fn add, int* err);
