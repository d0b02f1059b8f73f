// Opening the problem file and reading its ten header lines.
#pragma once
#include <cstdio>

// Opens stub.nl (or the stub itself when it ends in ".nl" and stub.nl.nl does
// not exist) and reads the header into the current problem record. A positive
// len is the stub's length (trailing blanks are dropped); otherwise the stub
// is zero-terminated. Returns the file positioned after line 10; every
// failure ends the process.
std::FILE* jac0dim(const char* stub, long len);
