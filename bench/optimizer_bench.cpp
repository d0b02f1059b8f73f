// The embedded optimizer against the engines' own command-line programs on
// the same MPS files, in the same run: the library's overhead over the
// engine (reading the file, loading, solving) should stay within 5%.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CoinMpsIO.hpp"
#include "xprs.h"

namespace {

std::string sample(const std::string& name) {
  return "/usr/share/coin/Data/Sample/" + name + ".mps";
}

// Only tells whether the path can be looked up; a directory would pass too.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Reads the file as the command-line programs do, and loads it.
bool load(XPRSprob p, const std::string& path) {
  CoinMpsIO mps;
  mps.messageHandler()->setLogLevel(0);
  // The extension is empty because path already ends in .mps. Any nonzero result, including a
  // count of read errors, rejects the file.
  if (mps.readMps(path.c_str(), "") != 0) return false;
  int n = mps.getNumCols(), m = mps.getNumRows();
  const CoinPackedMatrix* a = mps.getMatrixByCol();
  // The n + 1 starts are copied element by element, which converts Coin's index type to XPRSint64
  // whatever its width.
  std::vector<XPRSint64> start(a->getVectorStarts(), a->getVectorStarts() + n + 1);
  std::vector<double> lb(mps.getColLower(), mps.getColLower() + n),
      ub(mps.getColUpper(), mps.getColUpper() + n);
  std::vector<char> coltype;
  std::vector<int> entind;
  // A file without integer columns leaves both lists empty and the entity count 0, so the same
  // load call serves the linear and the integer samples.
  for (int j = 0; j < n; ++j)
    if (mps.isInteger(j)) {
      coltype.push_back('I');
      entind.push_back(j);
    }
  return XPRSloadmip64(p, path.c_str(), n, m, mps.getRowSense(), mps.getRightHandSide(),
                       mps.getRowRange(), mps.getObjCoefficients(), start.data(),
                       a->getVectorLengths(), a->getIndices(), a->getElements(), lb.data(),
                       ub.data(), static_cast<int>(entind.size()), 0, coltype.data(), entind.data(),
                       nullptr, nullptr, nullptr, nullptr, nullptr) == 0;
}

void ours(benchmark::State& state, const std::string& name, bool mip) {
  std::string path = sample(name);
  if (!exists(path)) {
    state.SkipWithError("sample not installed");
    return;
  }
  // This call pairs with the XPRSfree at the end of the first iteration. Each iteration then
  // initialises again for the next, and the last of these is undone by the XPRSfree after the
  // loop.
  XPRSinit(nullptr);
  double objective = 0;
  for (auto _ : state) {
    XPRSprob p;
    XPRScreateprob(&p);
    XPRSsetintcontrol(p, 8035, 0);
    XPRSsetdblcontrol(p, 7014, 0);  // no relative cutoff: the program gets the same settings
    // Reading the file is inside the timed loop on purpose of comparison: the command-line program
    // also reads it on every run.
    if (!load(p, path)) state.SkipWithError("load failed");
    int rc = mip ? XPRSmipoptimize(p, "g") : XPRSlpoptimize(p, "d");
    // A fast time means nothing unless the solve reached the optimum.
    int status = 0;
    // Linear and integer solves report through different attributes, and the value that counts as
    // optimal differs too: 1 for linear, 6 for integer.
    XPRSgetintattrib(p, mip ? 1011 : 1010, &status);
    if (rc != 0 || status != (mip ? 6 : 1))
      state.SkipWithError("the solve did not reach an optimum");
    XPRSgetdblattrib(p, mip ? 2003 : 2001, &objective);
    XPRSfree();
    XPRSinit(nullptr);
  }
  XPRSfree();
  state.counters["objective"] = objective;
}

// The same engine settings as the library passes.
void program(benchmark::State& state, const std::string& name, bool mip) {
  std::string path = sample(name);
  const char* prog = mip ? "cbc" : "clp";
  // The shell's command -v exits with a nonzero status when the program is not on the PATH, so a
  // machine without it skips the benchmark instead of timing a failing command.
  if (!exists(path) ||
      std::system((std::string("command -v ") + prog + " > /dev/null").c_str()) != 0) {
    state.SkipWithError("sample or program not installed");
    return;
  }
  std::string cmd =
      mip ? "cbc " + path +
                " -log 0 -ratioGap 0.0001 -allowableGap 0 -integerTolerance 5e-06 -increment 1e-05 "
                "-solve -quit > /dev/null"
          : "clp " + path + " -log 0 -dualsimplex > /dev/null";
  // The measured time includes starting a shell and the program as well as the solve. Only the
  // exit status is checked here, not whether an optimum was reached.
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("program failed");
}

void register_all() {
  // Each sample is registered twice in a row, as for lp/afiro/library and lp/afiro/clp, so the two
  // times to compare stand next to each other in the report.
  for (const char* lp : {"afiro", "brandy", "e226", "finnis", "nw460"}) {
    benchmark::RegisterBenchmark((std::string("lp/") + lp + "/library").c_str(), ours,
                                 std::string(lp), false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Real time is needed because the program works in a child process, whose CPU time is not part
    // of the benchmark's own. The library side uses it as well so that the two figures compare.
    benchmark::RegisterBenchmark((std::string("lp/") + lp + "/clp").c_str(), program,
                                 std::string(lp), false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const char* mip : {"p0033", "p0548", "lseu", "p0201"}) {
    benchmark::RegisterBenchmark((std::string("mip/") + mip + "/library").c_str(), ours,
                                 std::string(mip), true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("mip/") + mip + "/cbc").c_str(), program,
                                 std::string(mip), true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks have to be registered before the run starts, as the runner picks from those
  // known at that point.
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
