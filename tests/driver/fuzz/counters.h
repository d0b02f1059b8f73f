// The inline coverage counters of the instrumented code (one region for the
// whole program).
#pragma once
#include <cstddef>
#include <cstdint>

std::uint8_t* coverage_counters();
std::size_t coverage_counter_count();
