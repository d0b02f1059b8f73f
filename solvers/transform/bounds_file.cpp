#include "solvers/transform/bounds_file.h"

// Reading the bounds file comes with its own work; until then -b is ignored.
void bounds_file_read(KEL*) {}
