// The quadratic side of the optimizer: the convexity check on sparse and
// dense forms, and whole solves through the C calls (each in its contained
// child), so that the cost of the child shows against a linear solve, and
// the interior-point engines on larger convex problems.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "optimizer/convexity.h"
#include "xprs.h"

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
    XPRSloadqp64(p, "tiny", n, 1, &type, &rhs, nullptr, obj.data(), start.data(), nullptr,
                 row.data(), val.data(), lb.data(), ub.data(), n, q.data(), q.data(), qv.data());
  else
    XPRSloadlp64(p, "tiny", n, 1, &type, &rhs, nullptr, obj.data(), start.data(), nullptr,
                 row.data(), val.data(), lb.data(), ub.data());
  for (auto _ : state) XPRSlpoptimize(p, "");
  XPRSfree();
}

void BM_TinyLp(benchmark::State& state) { solve_tiny(state, false); }
void BM_TinyQpContained(benchmark::State& state) { solve_tiny(state, true); }
BENCHMARK(BM_TinyLp)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinyQpContained)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// Problems given to the load calls as they take them.
struct qcqp {
  int n = 0;
  std::vector<char> rowtype;
  std::vector<double> rhs, obj, lb, ub;
  std::vector<std::vector<std::pair<int, double>>> cols;  // per column: (row, value)
  std::vector<int> q1, q2;
  std::vector<double> qv;
  struct qrow {
    int row;
    std::vector<int> c1, c2;
    std::vector<double> v;
  };
  std::vector<qrow> qrows;
  std::vector<int> integers;

  int load(XPRSprob p) const {
    int m = static_cast<int>(rowtype.size());
    std::vector<XPRSint64> start{0};
    std::vector<int> row;
    std::vector<double> val;
    for (const auto& c : cols) {
      for (auto [i, v] : c) {
        row.push_back(i);
        val.push_back(v);
      }
      start.push_back(static_cast<XPRSint64>(val.size()));
    }
    std::vector<int> qr, c1, c2;
    std::vector<XPRSint64> counts;
    std::vector<double> v;
    for (const qrow& r : qrows) {
      qr.push_back(r.row);
      counts.push_back(static_cast<XPRSint64>(r.v.size()));
      c1.insert(c1.end(), r.c1.begin(), r.c1.end());
      c2.insert(c2.end(), r.c2.begin(), r.c2.end());
      v.insert(v.end(), r.v.begin(), r.v.end());
    }
    XPRSint64 nq = static_cast<XPRSint64>(qv.size());
    if (!integers.empty()) {
      std::vector<char> types(integers.size(), 'I');
      return XPRSloadmiqp64(p, "b", n, m, rowtype.data(), rhs.data(), nullptr, obj.data(),
                            start.data(), nullptr, row.data(), val.data(), lb.data(), ub.data(), nq,
                            q1.data(), q2.data(), qv.data(), static_cast<int>(integers.size()), 0,
                            types.data(), integers.data(), nullptr, nullptr, nullptr, nullptr,
                            nullptr);
    }
    return XPRSloadqcqp64(p, "b", n, m, rowtype.data(), rhs.data(), nullptr, obj.data(),
                          start.data(), nullptr, row.data(), val.data(), lb.data(), ub.data(), nq,
                          q1.data(), q2.data(), qv.data(), static_cast<int>(qr.size()), qr.data(),
                          counts.data(), c1.data(), c2.data(), v.data());
  }
};

// A seeded convex QP: H = B'B + 0.1 I (B with n/4 sparse rows), n/2 rows
// a'x <= b, 0 <= x <= 10; more than 100 columns go to Ipopt.
qcqp random_qp(int n, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1, 1), pick(0, 1);
  int m = n / 2, k = n / 4;
  std::vector<std::vector<std::pair<int, double>>> b(n);  // B by column
  for (int r = 0; r < k; ++r)
    for (int j = 0; j < n; ++j)
      if (pick(g) < 8.0 / n) b[j].push_back({r, u(g)});
  qcqp q;
  q.n = n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      double h = i == j ? 0.1 : 0;
      for (auto [r, v] : b[i])
        for (auto [s, w] : b[j])
          if (r == s) h += v * w;
      if (h == 0) continue;
      q.q1.push_back(j);
      q.q2.push_back(i);
      q.qv.push_back(h);
    }
  q.cols.resize(n);
  for (int i = 0; i < m; ++i) {
    q.rowtype.push_back('L');
    q.rhs.push_back(1 + 0.5 * u(g));
    for (int j = 0; j < n; ++j)
      if (pick(g) < 0.05) q.cols[j].push_back({i, u(g)});
  }
  for (int j = 0; j < n; ++j) q.obj.push_back(5 * u(g));
  q.lb.assign(n, 0);
  q.ub.assign(n, 10);
  return q;
}

// n cones of dimension 10: minimize sum t_k, sum_j x_kj^2 - t_k^2 <= 0,
// sum_j x_kj >= 1 + k / n, x free, t >= 0.
qcqp cones(int n) {
  qcqp q;
  q.n = 11 * n;
  q.cols.resize(q.n);
  for (int k = 0; k < n; ++k) {
    int t = 11 * k + 10;
    q.rowtype.push_back('L');
    q.rhs.push_back(0);
    q.rowtype.push_back('G');
    q.rhs.push_back(1 + double(k) / n);
    qcqp::qrow r{2 * k, {}, {}, {}};
    for (int j = 11 * k; j < t; ++j) {
      q.cols[j].push_back({2 * k + 1, 1});
      r.c1.push_back(j);
      r.c2.push_back(j);
      r.v.push_back(1);
    }
    r.c1.push_back(t);
    r.c2.push_back(t);
    r.v.push_back(-1);
    q.qrows.push_back(r);
    q.cols[t].push_back({2 * k, 0});
  }
  for (int j = 0; j < q.n; ++j) {
    bool t = j % 11 == 10;
    q.obj.push_back(t ? 1 : 0);
    q.lb.push_back(t ? 0 : -1e20);
    q.ub.push_back(1e20);
  }
  return q;
}

// The nearest integer point to a seeded target under a dense convex
// metric, over a half-space: Bonmin's branch-and-bound.
qcqp miqp(int n, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(0, 1);
  qcqp q;
  q.n = n;
  q.cols.resize(n);
  q.rowtype.push_back('L');
  q.rhs.push_back(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      q.q1.push_back(j);
      q.q2.push_back(i);
      q.qv.push_back(i == j ? 2.0 + n * 0.1 : 0.1);
    }
  for (int j = 0; j < n; ++j) {
    q.cols[j].push_back({0, 1});
    q.obj.push_back(-2 * (3 * u(g)));
    q.lb.push_back(0);
    q.ub.push_back(3);
    q.integers.push_back(j);
  }
  return q;
}

void solve_once(benchmark::State& state, const qcqp& q, bool mip, const char* flags = "") {
  XPRSinit(nullptr);
  XPRSprob p;
  XPRScreateprob(&p);
  XPRSsetintcontrol(p, 8035, 0);
  q.load(p);
  int status = 0;
  for (auto _ : state) {
    if (mip)
      XPRSmipoptimize(p, flags);
    else
      XPRSlpoptimize(p, flags);
    XPRSgetintattrib(p, mip ? 1011 : 1010, &status);
  }
  double obj = 0;
  XPRSgetdblattrib(p, mip ? 2003 : 2001, &obj);
  int iters = 0;
  XPRSgetintattrib(p, 5001, &iters);
  state.counters["status"] = status;
  state.counters["iterations"] = iters;
  state.counters["objective"] = obj;
  XPRSfree();
}

void BM_IpoptRandomQp(benchmark::State& state) {
  solve_once(state, random_qp(int(state.range(0)), 1), false);
}
void BM_IpoptCones(benchmark::State& state) {
  solve_once(state, cones(int(state.range(0))), false);
}
void BM_BonminMiqp(benchmark::State& state) {
  solve_once(state, miqp(int(state.range(0)), 1), true);
}
// Small problems stay with Clp: the primal simplex (argument 1 = 0) or the
// barrier (1), with the checks and fallbacks they need.
void BM_ClpRandomQp(benchmark::State& state) {
  solve_once(state, random_qp(int(state.range(0)), 1), false, state.range(1) ? "b" : "");
}
BENCHMARK(BM_ClpRandomQp)->ArgsProduct({{10, 40, 100}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpoptRandomQp)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_IpoptCones)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BonminMiqp)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
