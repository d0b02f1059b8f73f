// The driver's keyword table and its handlers. The table is sorted by name
// in byte order, as the binary search of getopts requires.
#pragma once
#include <cstdint>

#include "solvers/options/options.h"

extern const keyword driver_keywords[];
extern const int driver_keyword_count;

// info: the control number.
const char* kw_intctl(option_info* oi, const keyword* kw, const char* v);
const char* kw_dblctl(option_info* oi, const keyword* kw, const char* v);
// info: address of the driver's const char* that receives the name.
const char* kw_file(option_info* oi, const keyword* kw, const char* v);
// info: the flag index 0-9 (primal, dual, barrier, maximize, minimize,
// relax, timing, iis, network, bestbound).
const char* kw_flag(option_info* oi, const keyword* kw, const char* v);
// Pass-through to any control by name or number: param=name=value.
const char* kw_param(option_info* oi, const keyword* kw, const char* v);

// The info word as a small integer.
inline void* kw_word(int n) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(n)); }
inline int kw_number(const keyword* kw) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(kw->info));
}

// "Bug: surprise %s failure (return %d).\n" and the end of the run.
[[noreturn]] void kw_surprise(const char* call, int code);
