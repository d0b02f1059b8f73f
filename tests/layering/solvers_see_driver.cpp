// Compiled with the include path of solvers/ by a test that expects it to fail.
#include "driver/run.h"
