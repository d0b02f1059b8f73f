// The IIS of a large infeasible LP against one solve of it: 10,000 rows and
// columns in a band, feasible around a random point, with a planted
// conflict (one row asking more than k columns' upper bounds allow: k + 1
// members).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "xprs.h"

namespace {

struct lp {
  int n = 0, m = 0;
  std::vector<char> type;
  std::vector<double> rhs, range, obj, lb, ub, val;
  std::vector<XPRSint64> start;
  std::vector<int> ind;
};

lp planted(int size, int conflict) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  lp p;
  p.n = size, p.m = size + 1;
  std::vector<double> x0(size);
  for (int j = 0; j < size; ++j) {
    p.lb.push_back(0), p.ub.push_back(10), x0[j] = 10 * u(rng);
    p.obj.push_back(u(rng) - 0.5);
  }
  // Row i: 5 entries in a band around column i; rows in columns.
  std::vector<std::vector<std::pair<int, double>>> cols(size);
  for (int i = 0; i < size; ++i) {
    double act = 0;
    for (int t = 0; t < 5; ++t) {
      int j = (i + t * 7) % size;
      double a = std::floor(u(rng) * 9) - 4;
      if (a == 0) a = 1;
      cols[j].push_back({i, a});
      act += a * x0[j];
    }
    bool g = u(rng) < 0.5;
    p.type.push_back(g ? 'G' : 'L');
    p.rhs.push_back(g ? act - u(rng) : act + u(rng));
    p.range.push_back(0);
  }
  // The conflict: columns spread over the problem must sum above their bounds.
  for (int t = 0; t < conflict; ++t) cols[(t * 997 + 13) % size].push_back({size, 1.0});
  p.type.push_back('G'), p.rhs.push_back(10.0 * conflict + 1), p.range.push_back(0);
  p.start.push_back(0);
  for (int j = 0; j < size; ++j) {
    for (auto [i, a] : cols[j]) p.ind.push_back(i), p.val.push_back(a);
    p.start.push_back(static_cast<XPRSint64>(p.val.size()));
  }
  return p;
}

struct session {
  XPRSprob prob = nullptr;
  session() {
    XPRSinit(nullptr);
    XPRScreateprob(&prob);
  }
  ~session() { XPRSfree(); }
  void load(const lp& p) {
    XPRSloadlp64(prob, "iis", p.n, p.m, p.type.data(), p.rhs.data(), p.range.data(), p.obj.data(),
                 p.start.data(), nullptr, p.ind.data(), p.val.data(), p.lb.data(), p.ub.data());
  }
};

void BM_SolveOnce(benchmark::State& state) {
  lp p = planted(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  session s;
  for (auto _ : state) {
    state.PauseTiming();
    s.load(p);
    state.ResumeTiming();
    XPRSlpoptimize(s.prob, "");
  }
  int status = 0;
  XPRSgetintattrib(s.prob, 1010, &status);
  state.counters["lpstatus"] = status;
}

void BM_IisFirst(benchmark::State& state) {
  lp p = planted(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  session s;
  int rows = 0, cols = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.load(p);
    state.ResumeTiming();
    int status = -1;
    XPRSiisfirst(s.prob, 1, &status);
    XPRSgetiisdata(s.prob, 1, &rows, &cols, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  }
  state.counters["members"] = rows + cols;
}

BENCHMARK(BM_SolveOnce)
    ->Args({10000, 4})
    ->Args({10000, 19})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_IisFirst)
    ->Args({10000, 4})
    ->Args({10000, 19})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
