// Whether the tuner's measure (work counts, not time) picks settings that are
// faster: knapsacks of the optimizer tests, each solved with the default
// controls (mode 0) and with the setting the tuner chose (mode 1), and the
// tuning itself (mode 2). Arguments: columns, rows, seed, mode. Counters: the
// solve's simplex iterations and nodes; the label names the setting.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "optimizer/tune_methods.h"
#include "support/problems.h"

namespace {

using instance = std::tuple<int, int, unsigned>;

// "CUTSTRATEGY=0" or "baseline": the results file's last line.
std::string tune(XPRSprob p) {
  char tmpl[] = "/tmp/tune_bench_XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  XPRSsetstrcontrol(p, 6018, dir.c_str());
  XPRSsetstrcontrol(p, 6019, "s");
  XPRStune(p, "g");
  std::ifstream in(dir + "/s/results.txt");
  std::string line, best = "baseline";
  while (std::getline(in, line))
    if (line.rfind("best | ", 0) == 0) best = line.substr(line.find(" | ", 7) + 3);
  std::filesystem::remove_all(dir);
  return best;
}

const std::string& chosen(const instance& in) {
  static std::map<instance, std::string> cache;
  auto it = cache.find(in);
  if (it != cache.end()) return it->second;
  testlp::session s;
  testlp::load(s.p, testlp::knapsack(std::get<0>(in), std::get<1>(in), std::get<2>(in)));
  return cache[in] = tune(s.p);
}

void BM_Knapsack(benchmark::State& state) {
  const instance in{int(state.range(0)), int(state.range(1)), unsigned(state.range(2))};
  const int mode = int(state.range(3));
  const testlp::dense d = testlp::knapsack(std::get<0>(in), std::get<1>(in), std::get<2>(in));
  const std::string setting = mode == 1 ? chosen(in) : "baseline";
  std::vector<opt::tune_setting> list;
  std::string err;
  if (setting != "baseline") opt::parse_methods(setting, list, err);
  int iters = 0, nodes = 0;
  std::string picked;
  for (auto _ : state) {
    testlp::session s;
    testlp::load(s.p, d);
    if (mode == 2) {
      picked = tune(s.p);
      continue;
    }
    for (const auto& set : list)
      for (const auto& c : set.changes) XPRSsetintcontrol(s.p, c.control, int(c.value));
    XPRSmipoptimize(s.p, "g");
    iters = testlp::iattr(s.p, 1009);
    nodes = testlp::iattr(s.p, 1013);
  }
  state.counters["iters"] = iters;
  state.counters["nodes"] = nodes;
  state.SetLabel(mode == 2 ? "tuning, picked " + picked : setting);
}

void instances(benchmark::internal::Benchmark* b) {
  for (std::int64_t seed : {1, 2, 3, 4, 5, 6})
    for (std::int64_t mode : {0, 1, 2}) b->Args({40, 5, seed, mode});
}

BENCHMARK(BM_Knapsack)->Apply(instances)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
