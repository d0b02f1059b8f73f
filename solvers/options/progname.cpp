/*
 * Defines the program-name pointer, null until getstub stores the first argument word.
 */
#include "solvers/progname.h"

const char* progname;
