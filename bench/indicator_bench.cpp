// Indicator rows against the same model written out by hand: a facility
// problem whose capacity rows hold only at open facilities. With bounded
// assignment columns the rows become big-M rows (about the hand-written
// model's time); with unbounded ones they need slacks in sets, whose weak
// relaxation costs many more nodes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "xprs.h"

namespace {

enum form { by_hand = 0, indicators_bounded = 1, indicators_unbounded = 2 };

// F facilities (binary open_f, fixed cost), C customers each assigned in
// full (sum_f x_fc = 1). Open: sum_c d_c x_fc <= cap_f; closed: sum_c x_fc <= 0.
// By hand: sum_c d_c x_fc - cap_f open_f <= 0.
int load(XPRSprob p, int F, int C, form how, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(0, 1);
  const int n = F + F * C, m = C;
  std::vector<double> obj(n), lb(n, 0), ub(n, how == indicators_unbounded ? 1e30 : 1), d(C), cap(F);
  std::vector<double> fx(F), fy(F), cx(C), cy(C);
  for (int c = 0; c < C; ++c) d[c] = 5 + 10 * u(g);
  for (int f = 0; f < F; ++f) obj[f] = 50 + 50 * u(g), cap[f] = 40 + 60 * u(g);
  for (int f = 0; f < F; ++f) fx[f] = u(g), fy[f] = u(g);
  for (int c = 0; c < C; ++c) cx[c] = u(g), cy[c] = u(g);
  std::vector<XPRSint64> start;
  std::vector<int> rowind;
  std::vector<double> val;
  for (int j = 0; j < n; ++j) {
    start.push_back(static_cast<XPRSint64>(val.size()));
    if (j < F) continue;
    int f = (j - F) / C, c = (j - F) % C;
    obj[j] = 100 * d[c] * std::hypot(fx[f] - cx[c], fy[f] - cy[c]);
    rowind.push_back(c);
    val.push_back(1);
  }
  start.push_back(static_cast<XPRSint64>(val.size()));
  std::vector<char> rowtype(m, 'E'), coltype(F, 'B');
  std::vector<double> rhs(m, 1);
  std::vector<int> entind(F);
  for (int f = 0; f < F; ++f) entind[f] = f;
  if (XPRSloadmip64(p, "facility", n, m, rowtype.data(), rhs.data(), nullptr, obj.data(),
                    start.data(), nullptr, rowind.data(), val.data(), lb.data(), ub.data(), F, 0,
                    coltype.data(), entind.data(), nullptr, nullptr, nullptr, nullptr, nullptr))
    return 1;
  std::vector<int> rows, cols, comps;
  int next = m;
  const char L = 'L';
  for (int f = 0; f < F; ++f) {
    std::vector<int> idx;
    std::vector<double> a;
    for (int c = 0; c < C; ++c) idx.push_back(F + f * C + c), a.push_back(d[c]);
    double r = cap[f];
    if (how == by_hand) idx.push_back(f), a.push_back(-cap[f]), r = 0;
    int s[] = {0, static_cast<int>(idx.size())};
    if (XPRSaddrows(p, 1, s[1], &L, &r, nullptr, s, idx.data(), a.data())) return 1;
    if (how == by_hand) continue;
    rows.push_back(next++), cols.push_back(f), comps.push_back(1);
    std::vector<double> ones(C, 1.0);
    double zero = 0;
    if (XPRSaddrows(p, 1, C, &L, &zero, nullptr, s, idx.data(), ones.data())) return 1;
    rows.push_back(next++), cols.push_back(f), comps.push_back(-1);
  }
  if (rows.empty()) return 0;
  return XPRSsetindicators(p, static_cast<int>(rows.size()), rows.data(), cols.data(),
                           comps.data());
}

void BM_Facility(benchmark::State& state) {
  const int F = static_cast<int>(state.range(0)), C = 4 * F;
  const form how = static_cast<form>(state.range(1));
  XPRSinit(nullptr);
  double objective = 0;
  for (auto _ : state) {
    XPRSprob p;
    XPRScreateprob(&p);
    XPRSsetintcontrol(p, 8035, 0);
    if (load(p, F, C, how, 1)) state.SkipWithError("load failed");
    if (XPRSmipoptimize(p, "")) state.SkipWithError("solve failed");
    int status = 0;
    XPRSgetintattrib(p, 1011, &status);
    if (status != 6) state.SkipWithError("not solved to optimality");
    XPRSgetdblattrib(p, 2003, &objective);
  }
  state.counters["objective"] = objective;
  XPRSfree();
}

BENCHMARK(BM_Facility)
    ->ArgsProduct({{8, 15}, {by_hand, indicators_bounded, indicators_unbounded}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
