// Runs expression code over the value slots. Private to solvers/eval.
#pragma once

// Runs code until its return instruction; false on an evaluation error
// (a division by 0 or an instruction this evaluator does not run).
bool run_code(double* v, const int* code, double* result);
