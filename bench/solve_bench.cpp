// Whole runs: the driver (read, load, solve, report, write) on a generated
// LP of about a million nonzeros and on a MIP, and in the same run the
// embedded engine's own command-line programs (clp, cbc) on the same models
// as MPS files. The LP runs twice: from the text encoding and from the
// binary one. The driver's "timing" report splits its run into input,
// solve and output; the share outside the solve is the driver's overhead.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/solve_problems.h"

namespace {

namespace fs = std::filesystem;

struct made {
  std::string stub, mps;
  long nonzeros;
};

enum class kind { lp, lp_binary, mip };

const made& problem(kind which) {
  static made made_problems[3];
  made& m = made_problems[static_cast<int>(which)];
  if (!m.stub.empty()) return m;
  fs::path dir = fs::temp_directory_path() / "xpress_solve_bench";
  fs::create_directories(dir);
  bool mip = which == kind::mip, binary = which == kind::lp_binary;
  bench::lp_model model = mip ? bench::facility(25, 60, 3) : bench::transport(250, 2000, 1);
  m.stub = (dir / (model.name + (binary ? "_binary" : ""))).string();
  bench::write_nl(model, m.stub, binary);
  // One MPS file serves both encodings of the LP.
  m.mps = binary ? problem(kind::lp).mps : m.stub + ".mps";
  if (!binary) bench::write_mps(model, m.mps);
  m.nonzeros = 0;
  for (const auto& c : model.col) m.nonzeros += long(c.size());
  return m;
}

// Runs argv with its output in a file; returns the wall time in seconds, or a
// negative value when the program cannot be run or fails.
double run(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(out.c_str(), "w", stdout)) ::_exit(126);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return WIFEXITED(ws) && WEXITSTATUS(ws) == 0 ? t : -1;
}

double after(const std::string& text, const std::string& label) {
  std::size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + label.size());
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void whole_run(benchmark::State& state, kind which) {
  const made& p = problem(which);
  bool mip = which == kind::mip;
  std::string out = p.stub + ".out", peer_out = p.stub + ".peer";
  const char* peer = mip ? "cbc" : "clp";
  double input = 0, solve = 0, output = 0, wall = 0, peer_wall = 0, gap = 0;
  for (auto _ : state) {
    // Without -VORN the timing report reaches standard output; wantsol=1
    // still writes the solution file.
    wall = run({XPRESS_BIN, p.stub, "timing", "wantsol=1", "outlev=5"}, out);
    std::string text = slurp(out);
    input = after(text, "Input =  ");
    solve = after(text, "Solve =  ");
    output = after(text, "Output = ");
    peer_wall = run({peer, p.mps, "-solve", "-quit"}, peer_out);
    // Both must reach the same optimum.
    double ours = after(text, mip ? "Best integer solution found " : "\nObjective ");
    std::string peer_text = slurp(peer_out);
    double theirs =
        mip ? after(peer_text, "Objective value:") : after(peer_text, "Optimal objective ");
    gap = std::fabs(ours - theirs) / std::fmax(1, std::fabs(theirs));
    if (wall < 0 || input < 0) state.SkipWithError("the driver failed");
    if (peer_wall < 0) state.SkipWithError((std::string(peer) + " is not available").c_str());
    state.SetIterationTime(wall);
  }
  double cpu = input + solve + output;
  state.counters["nonzeros"] = double(p.nonzeros);
  state.counters["input_s"] = input;
  state.counters["solve_s"] = solve;
  state.counters["output_s"] = output;
  state.counters["outside_solve_pct"] = cpu > 0 ? 100 * (input + output) / cpu : 0;
  state.counters["driver_wall_s"] = wall;
  state.counters["peer_wall_s"] = peer_wall;
  state.counters["objective_rel_diff"] = gap;
  state.counters["driver_vs_peer"] = peer_wall > 0 ? wall / peer_wall : 0;
}

void BM_WholeRunLp(benchmark::State& state) { whole_run(state, kind::lp); }
// The same LP in the binary encoding, which a modeling system normally writes.
void BM_WholeRunLpBinary(benchmark::State& state) { whole_run(state, kind::lp_binary); }
void BM_WholeRunMip(benchmark::State& state) { whole_run(state, kind::mip); }

BENCHMARK(BM_WholeRunLp)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_WholeRunLpBinary)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_WholeRunMip)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
