// Compiled with the optimizer's include path by a test that expects it to fail.
#include "solvers/kel.h"
