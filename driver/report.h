// The report phase: the optimizer's status becomes the solve message and the
// solve result code; values, basis statuses and suffixes are fetched and the
// solution file is written.
#pragma once

struct load_result;

// Works on what the load phase loaded; a failed solution-file write ends the
// run with status 2, the other failures with status 1.
void report_phase(const load_result& r);

// Integer variables that came back fractional (the last lin_bin_count +
// lin_int_count columns, then the integer ones among the nonlinear objective
// variables): counted, rounded as keyword round asks, and reported in the
// solve message and the result code.
void check_integrality(const load_result& r, double* x);

// Objective value as the messages show it: objective_precision significant
// digits (environment variable, read once; 0 or unset means shortest
// round-trip text). buf holds at least 32 characters.
const char* objective_text(char* buf, double v);
