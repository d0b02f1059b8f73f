// The solution file stub.sol that the modeling system reads back, and the
// console report of an interactive run.
#pragma once

struct KEL;
struct option_info;

// Writes the solution file for problem p (the current problem record): the
// message, the option block of the problem header, dual values (con_count
// entries, or null for none), primal values (var_count entries, or null), the
// objective number with the solve result code and every suffix attached for
// output. oi is the solver's option record, or null (then the file is always
// written); file_name overrides the default stub.sol (and -o), or is null.
// Without -VORN it also prints the message and, as wantsol asks, tables.
// Returns 0, or 1 when the file could not be opened or written.
int write_sol(KEL* p, const char* message, const double* primal, const double* dual,
              option_info* oi, const char* file_name);

// Objective-replacement fix-up, called before anything is written when
// replacement records exist (p->objrep) and primal values are given: x is the
// primal in current numbering, primal and dual (dual may be null) are the
// prepared arrays in problem-file numbering to complete. The transformation
// that makes the records installs it; null means nothing to fix.
using objrep_fixup_fn = void (*)(KEL* p, const double* x, double* primal, double* dual);
extern objrep_fixup_fn objrep_fixup_hook;
