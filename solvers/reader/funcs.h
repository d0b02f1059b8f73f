// The table of known imported functions, searched by "F" segments and filled
// by the function-library loader.
#pragma once
#include "solvers/kel.h"

constexpr int func_hash_size = 23;

// h = 31 h + c over the name's (signed) characters, modulo the table size.
int func_hash_of(const char* name);

// The record of that name, or null.
func_rec* func_lookup(KEL* k, const char* name);
