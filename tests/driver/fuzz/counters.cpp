// Built without coverage instrumentation: the instrumentation declares the
// section bounds itself, and a second declaration in an instrumented file
// would leave that file's counters unregistered.
#include "counters.h"

extern "C" std::uint8_t __start___sancov_cntrs[];
extern "C" std::uint8_t __stop___sancov_cntrs[];

std::uint8_t* coverage_counters() { return __start___sancov_cntrs; }
std::size_t coverage_counter_count() {
  return std::size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
}
