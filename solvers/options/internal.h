// Shared by the option-processing files; not part of the library interface.
#pragma once

#include "solvers/options/options.h"

// Decimal integer as the library reads it: optional blanks and sign, then
// digits, saturated to the int range. *end is s when there are no digits.
int options_strtoi(const char* s, const char** end);
