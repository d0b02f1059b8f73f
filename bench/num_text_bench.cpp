// Throughput of the library's number conversions against the C library's
// snprintf("%.17g") and strtod on the same random doubles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "solvers/output/fmt.h"

namespace {

// Half random bit patterns, half values of everyday magnitudes.
const std::vector<double>& values() {
  // Built on first use from a fixed seed, so the benchmarks all convert the same 4096 doubles.
  static const std::vector<double> v = [] {
    std::mt19937_64 rng(42);
    std::vector<double> out;
    while (out.size() < 4096) {
      std::uint64_t b = rng();
      double x;
      std::memcpy(&x, &b, sizeof x);
      // Odd slots take a 53-bit integer, which a double holds exactly, scaled down by up to 2^69;
      // the results lie between 0 and 2^53.
      if (out.size() % 2)
        x = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 70));
      // A random pattern may be an infinity or a NaN. It is dropped and, as the size has not
      // changed, the same slot is drawn again.
      if (std::isfinite(x)) out.push_back(x);
    }
    return out;
  }();
  return v;
}

const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> out;
    char buf[32];
    for (double x : values()) {
      // Both parsers are timed on these strings, so their rates compare on equal input.
      num_to_text(buf, x, 0);
      out.emplace_back(buf);
    }
    return out;
  }();
  return t;
}

void BM_num_to_text(benchmark::State& state) {
  char buf[32];
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a conversion whose result is otherwise
    // unused.
    for (double x : values()) benchmark::DoNotOptimize(num_to_text(buf, x, 0));
  }
  state.SetItemsProcessed(state.iterations() * values().size());
}
BENCHMARK(BM_num_to_text);

void BM_snprintf_17g(benchmark::State& state) {
  char buf[32];
  for (auto _ : state) {
    // The longest output has 24 characters, as in -1.2345678901234567e-308, so it fits buf with
    // its terminator.
    for (double x : values()) benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17g", x));
  }
  state.SetItemsProcessed(state.iterations() * values().size());
}
BENCHMARK(BM_snprintf_17g);

void BM_fmt_shortest_g(benchmark::State& state) {
  char buf[32];
  for (auto _ : state) {
    for (double x : values()) benchmark::DoNotOptimize(fmt_snprint(buf, sizeof buf, "%.g", x));
  }
  state.SetItemsProcessed(state.iterations() * values().size());
}
BENCHMARK(BM_fmt_shortest_g);

void BM_text_to_num(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& s : texts()) benchmark::DoNotOptimize(text_to_num(s.c_str(), nullptr));
  }
  // Each iteration counts as one item per string, so the report shows conversions per second.
  state.SetItemsProcessed(state.iterations() * texts().size());
}
BENCHMARK(BM_text_to_num);

void BM_strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& s : texts()) benchmark::DoNotOptimize(std::strtod(s.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * texts().size());
}
BENCHMARK(BM_strtod);

}  // namespace

BENCHMARK_MAIN();
