// Shared by the option-processing files; not part of the library interface.
#pragma once

#include "solvers/options/options.h"

struct KEL;

// Ends the process; print-only flags and bad flags leave through here.
[[noreturn]] void options_exit(int status);

// The current problem record or the fatal "called before" report naming who.
KEL* options_problem(const char* who);

// Decimal integer as the library reads it: optional blanks and sign, then
// digits, saturated to the int range. *end is s when there are no digits.
int options_strtoi(const char* s, const char** end);
