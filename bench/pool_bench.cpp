// The n-best enumerator against one full search: the 10 best solutions of a
// knapsack of 40 binaries (capacity half the total weight), with the
// driver's cull handler, against one XPRSmipoptimize of the same problem;
// with Cbc's heuristics as they are and off (as the driver sets them for a
// pool); values weakly (the search needs no branching) or strongly
// correlated with the weights.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "driver/pool.h"
#include "xprs.h"

namespace {

// strong: values = weights + 10 (a search of many nodes), else weights + 0..10.
void load_knapsack(XPRSprob p, bool strong) {
  const int n = 40;
  std::mt19937 g(40);
  std::vector<double> value(n), weight(n), lb(n, 0), ub(n, 1);
  double total = 0;
  for (int j = 0; j < n; ++j) {
    weight[j] = std::uniform_int_distribution<int>(10, 60)(g);
    value[j] = weight[j] + (strong ? 10 : std::uniform_int_distribution<int>(0, 10)(g));
    total += weight[j];
  }
  std::vector<XPRSint64> start(n + 1);
  std::vector<int> rowind(n, 0), entind(n);
  std::vector<char> coltype(n, 'B');
  for (int j = 0; j <= n; ++j) start[j] = j;
  for (int j = 0; j < n; ++j) entind[j] = j;
  char rowtype = 'L';
  double rhs = total / 2, range = 0;
  XPRSloadmip64(p, "knapsack40", n, 1, &rowtype, &rhs, &range, value.data(), start.data(), nullptr,
                rowind.data(), weight.data(), lb.data(), ub.data(), n, 0, coltype.data(),
                entind.data(), nullptr, nullptr, nullptr, nullptr, nullptr);
  XPRSchgobjsense(p, XPRS_OBJ_MAXIMIZE);
}

void solve(benchmark::State& state, bool nbest, bool heuristics, bool strong = false) {
  XPRSinit(nullptr);
  for (auto _ : state) {
    XPRSprob p;
    XPRScreateprob(&p);
    XPRSsetintcontrol(p, 8035, 0);
    if (!heuristics) XPRSsetintcontrol(p, 8427, 0);
    load_knapsack(p, strong);
    int found = 0;
    if (nbest) {
      XPRSmipsolpool msp;
      XPRSmipsolenum mse;
      XPRS_msp_create(&msp);
      XPRS_mse_create(&mse);
      int nmax = 10;
      XPRS_mse_maxim(mse, p, msp, pool_cull, nullptr, &nmax);
      XPRS_mse_getintattrib(mse, 6600, &found);
      XPRS_mse_destroy(mse);
      XPRS_msp_destroy(msp);
    } else {
      XPRSmipoptimize(p, "g");
      found = 1;
    }
    int status = 0;
    XPRSgetintattrib(p, 1011, &status);
    if (status != 6 || found != (nbest ? 10 : 1)) state.SkipWithError("search incomplete");
    XPRSgetintattrib(p, 1013, &found);
    state.counters["nodes"] = found;
  }
  XPRSfree();
}

void full_solve(benchmark::State& s) { solve(s, false, true); }
void nbest10(benchmark::State& s) { solve(s, true, true); }
void full_solve_no_heuristics(benchmark::State& s) { solve(s, false, false); }
void nbest10_no_heuristics(benchmark::State& s) { solve(s, true, false); }

void full_solve_strong(benchmark::State& s) { solve(s, false, true, true); }
void nbest10_strong(benchmark::State& s) { solve(s, true, true, true); }

BENCHMARK(full_solve)->Unit(benchmark::kMillisecond);
BENCHMARK(nbest10)->Unit(benchmark::kMillisecond);
BENCHMARK(full_solve_no_heuristics)->Unit(benchmark::kMillisecond);
BENCHMARK(nbest10_no_heuristics)->Unit(benchmark::kMillisecond);
BENCHMARK(full_solve_strong)->Unit(benchmark::kMillisecond);
BENCHMARK(nbest10_strong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
