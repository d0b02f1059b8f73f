// The quadratic side of the optimizer: the convexity check on sparse and
// dense forms, and whole solves through the C calls (each in its contained
// child), so that the cost of the child shows against a linear solve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "optimizer/convexity.h"
#include "optimizer/xprs_api.h"

namespace {

void BM_PsdPathLaplacian(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  std::vector<opt::sym_term> t;
  for (int i = 0; i + 1 < n; ++i) {
    t.push_back({i, i, 1});
    t.push_back({i + 1, i + 1, 1});
    t.push_back({i + 1, i, -1});
  }
  opt::sym_matrix m = opt::make_sym(n, t);
  for (auto _ : state) benchmark::DoNotOptimize(opt::positive_semidefinite(m));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(m.val.size()));
}
BENCHMARK(BM_PsdPathLaplacian)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A Gram matrix: dense, semidefinite and singular when k > rows of B.
void BM_PsdDenseGram(benchmark::State& state) {
  int k = static_cast<int>(state.range(0)), r = k / 2;
  std::mt19937 g(1);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::vector<double>> b(r, std::vector<double>(k));
  for (auto& row : b)
    for (double& v : row) v = u(g);
  std::vector<opt::sym_term> t;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j <= i; ++j) {
      double s = 0;
      for (int a = 0; a < r; ++a) s += b[a][i] * b[a][j];
      t.push_back({i, j, s});
    }
  opt::sym_matrix m = opt::make_sym(k, t);
  for (auto _ : state) benchmark::DoNotOptimize(opt::positive_semidefinite(m));
}
BENCHMARK(BM_PsdDenseGram)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// min sum (x_i - 1)^2 (quadratic) or sum x_i (linear) s.t. sum x_i >= n/2:
// a tiny problem, so that the child's start-up is what is measured.
void solve_tiny(benchmark::State& state, bool quadratic) {
  int n = static_cast<int>(state.range(0));
  XPRSinit(nullptr);
  XPRSprob p;
  XPRScreateprob(&p);
  XPRSsetintcontrol(p, 8035, 0);
  std::vector<double> obj(n, quadratic ? -2.0 : 1.0), lb(n, 0), ub(n, 10), val(n, 1), qv(n, 2);
  std::vector<XPRSint64> start(n + 1);
  std::vector<int> row(n, 0), q(n);
  for (int j = 0; j <= n; ++j) start[j] = j;
  for (int j = 0; j < n; ++j) q[j] = j;
  char type = 'G';
  double rhs = n / 2.0;
  if (quadratic)
    XPRSloadqp64(p, "tiny", n, 1, &type, &rhs, nullptr, obj.data(), start.data(), nullptr, row.data(), val.data(),
                 lb.data(), ub.data(), n, q.data(), q.data(), qv.data());
  else
    XPRSloadlp64(p, "tiny", n, 1, &type, &rhs, nullptr, obj.data(), start.data(), nullptr, row.data(), val.data(),
                 lb.data(), ub.data());
  for (auto _ : state) XPRSlpoptimize(p, "");
  XPRSfree();
}

void BM_TinyLp(benchmark::State& state) { solve_tiny(state, false); }
void BM_TinyQpContained(benchmark::State& state) { solve_tiny(state, true); }
BENCHMARK(BM_TinyLp)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyQpContained)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
