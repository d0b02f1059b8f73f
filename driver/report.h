// The report phase: the optimizer's status becomes the solve message and the
// solve result code; values, basis statuses and suffixes are fetched and the
// solution file is written.
#pragma once

// Works on run.problem and run.ctx; a failed solution-file write ends the run
// with status 2, the other failures with status 1.
void report_phase();

// Objective value as the messages show it: objective_precision significant
// digits (environment variable, read once; 0 or unset means shortest
// round-trip text). buf holds at least 32 characters.
const char* objective_text(char* buf, double v);
