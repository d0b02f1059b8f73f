/*
 * Hashes a function name to one of the table's chains and compares full names along it until one
 * matches.
 */
#include "solvers/reader/funcs.h"

#include <cstring>

int func_hash_of(const char* name) {
  unsigned h = 0;
  for (const char* s = name; *s; ++s) h = 31 * h + unsigned(static_cast<signed char>(*s));
  return int(h % func_hash_size);
}

func_rec* func_lookup(KEL* k, const char* name) {
  for (func_rec* f = k->func_hash[func_hash_of(name)]; f; f = f->next)
    if (!std::strcmp(f->name, name)) return f;
  return nullptr;
}
