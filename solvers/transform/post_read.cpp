#include "solvers/transform/post_read.h"

void post_read_adjust(KEL*) {}
