// Creation of the problem record and the checks at the entry of the readers.
#pragma once

struct KEL;

// Creates a record of kind 2 from the template, puts it at the front of the
// ring and makes it the current record (cur_KEL).
KEL* KEL_alloc();

// Entry check of a reading routine: who needs a current record, and of kind
// `kind` when kind > 0. Reports and ends the process otherwise.
KEL* kel_check(const char* who, int kind);

// Head of the ring of every record of the process; newest first.
extern KEL* kel_ring;

// +/- infinity, set by the arithmetic check of the first KEL_alloc.
extern double kel_infinity;
extern double kel_neg_infinity;
