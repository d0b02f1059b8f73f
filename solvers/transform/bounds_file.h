// The bounds file named by -b: replaces every variable's bounds and starting
// value.
#pragma once

struct KEL;

void bounds_file_read(KEL* k);
