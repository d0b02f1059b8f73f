// The MIQP searches (the tangent search and Bonmin's algorithms) on the
// facility-layout MIQPs of the tests (and how far each is from the
// independent search's optimum). Arguments: facilities, seed, zones,
// algorithm (0 the tangent search of minlp_oa.h, the default; 1 B-BB, 2 B-OA,
// 3 B-QG, 4 B-Hyb, 5 B-Ecp), and branching (0 qp-strong-branching, 1
// most-fractional; Bonmin's only). Counters: the MIP status and the
// objective's error (0 when right; a dead engine without a solution leaves
// status 1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "optimizer/minlp_tuning.h"
#include "support/layout_problems.h"

namespace {

const char* kAlgorithms[] = {"OA", "B-BB", "B-OA", "B-QG", "B-Hyb", "B-Ecp"};
const char* kBranching[] = {"qp-strong-branching", "most-fractional"};

void BM_Layout(benchmark::State& state) {
  int n = int(state.range(0)), zones = int(state.range(2));
  testlayout::layout l = testlayout::make_layout(n, unsigned(state.range(1)), zones);
  double right = testlayout::layout_optimum(l);
  opt::minlp_settings saved = opt::minlp_tuning();
  opt::minlp_tuning().algorithm = kAlgorithms[state.range(3)];
  opt::minlp_tuning().variable_selection = kBranching[state.range(4)];
  int status = 0;
  double found = 0;
  for (auto _ : state) {
    testlp::session s;
    testqp::load(s.p, testlayout::layout_problem(l));
    XPRSsetintcontrol(s.p, 8020, 60);
    XPRSmipoptimize(s.p, "");
    status = testlp::iattr(s.p, 1011);
    found = testlp::dattr(s.p, 2003) + l.constant();
  }
  opt::minlp_tuning() = saved;
  state.counters["status"] = status;
  state.counters["error"] = status == 4 || status == 6 ? std::fabs(found - right) : -1;
  state.SetLabel(std::string(kAlgorithms[state.range(3)]) + " " + kBranching[state.range(4)]);
}

void layouts(benchmark::internal::Benchmark* b) {
  const std::int64_t instances[][3] = {{3, 1, 0}, {3, 2, 0}, {3, 3, 0}, {4, 2, 0},
                                       {5, 2, 0}, {4, 3, 0}, {4, 7, 0}, {3, 2, 2}};
  for (const auto& in : instances)
    for (std::int64_t alg = 0; alg < 6; ++alg) b->Args({in[0], in[1], in[2], alg, 0});
}

// Growth with the number of binaries: n facilities, 2n^2 columns of which
// 2n(n-1) binaries (n = 5..12: 50 to 288 columns), 60 s each, without the
// independent optimum (too slow beyond n = 5). Counters: MIP status, the
// objective and bound (constant included), nodes. Arguments: n, seed,
// algorithm (as above).
void BM_LayoutGrowth(benchmark::State& state) {
  testlayout::layout l = testlayout::make_layout(int(state.range(0)), unsigned(state.range(1)));
  opt::minlp_settings saved = opt::minlp_tuning();
  opt::minlp_tuning().algorithm = kAlgorithms[state.range(2)];
  int status = 0;
  double found = 0, bound = 0, nodes = 0;
  for (auto _ : state) {
    testlp::session s;
    testqp::load(s.p, testlayout::layout_problem(l));
    XPRSsetintcontrol(s.p, 8020, 60);
    XPRSmipoptimize(s.p, "");
    status = testlp::iattr(s.p, 1011);
    found = testlp::dattr(s.p, 2003) + l.constant();
    bound = testlp::dattr(s.p, 2004) + l.constant();
    nodes = testlp::iattr(s.p, 1013);
  }
  opt::minlp_tuning() = saved;
  state.counters["status"] = status;
  state.counters["objective"] = found;
  state.counters["bound"] = bound;
  state.counters["nodes"] = nodes;
  state.SetLabel(std::to_string(l.columns()) + " columns, " + kAlgorithms[state.range(2)]);
}

}  // namespace

BENCHMARK(BM_Layout)->Apply(layouts)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_LayoutGrowth)
    ->ArgsProduct({{5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_MAIN();
