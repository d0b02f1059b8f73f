// Quadratic extraction of generated objectives: a dense one (every pair of n
// variables) and a sparse one (four pairs per variable over many variables),
// 1e4 to 1e6 product terms. Reports the time per term of a destructive call
// and the bytes of the result block against what its entries need.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/nl_writer.h"
#include "solvers/kel.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/transform/mqpcheckv.h"
#include "solvers/transform/qp_work.h"

namespace {

// The KEL behind k is kept by problem() for later runs of the same size and is not freed here.
struct generated {
  KEL* k;
  // The number of pairs actually written, which in the dense case can fall below the number asked
  // for.
  long terms;
};

// Objective: sum of c x_i x_j over the generated pairs, every variable in
// the linear part with coefficient 0.
generated make_problem(bool dense, long terms) {
  long n = 0;
  // Dense takes the largest n whose n(n+1)/2 pairs, squares included, fit in terms: for 10000 it
  // stops at n = 140 with 9870 pairs. Sparse gives each of terms / 4 variables four pairs, so
  // 10000 means 2500 variables.
  if (dense)
    while ((n + 1) * (n + 2) / 2 <= terms) ++n;
  else
    n = terms / 4;
  auto each_pair = [&](auto&& term) {
    if (dense) {
      for (long i = 0; i < n; ++i)
        for (long j = i; j < n; ++j) term(i, j);
    } else {
      // The second index is computed, not drawn at random, so every pass over the pairs yields the
      // same ones. Variable 0 is paired with 1, 2, 3 and 4.
      for (long i = 0; i < n; ++i)
        for (long t = 1; t <= 4; ++t) term(i, (i * 2654435761L * t + t) % n);
    }
  };
  // The count is written ahead of the terms it covers, so the pairs are walked once to count them
  // and again to write them.
  long count = 0;
  each_pair([&](long, long) { ++count; });
  std::string path =
      (std::filesystem::temp_directory_path() / ("mqpcheckv_bench_" + std::to_string(getpid()) +
                                                 (dense ? "_d" : "_s") + std::to_string(terms)))
          .string();
  {
    const std::string nn = std::to_string(n);
    // The enclosing block matters: the writer's destructor closes the file, and so flushes it,
    // before jac0dim reads it.
    bench::nl_out o(path + ".nl", false);
    o.header(("g3 1 1 0\n " + nn + " 0 1 0 0 0\n 0 1\n 0 0\n 0 " + nn +
              " 0\n 0 0 0 1\n 0 0 0 0 0\n 0 " + nn + "\n 0 0\n 0 0 0 0 0\n")
                 .c_str());
    o.key('O').i(0).i(0).end().key('o').i(54).end().i(count).end();
    each_pair([&](long i, long j) {
      // Coefficients run from 1 to 5 and are never zero; i = 1, j = 2 gives 1 + 13 % 5 = 4.
      o.key('o').i(2).end().key('n').i(1 + (i * 7 + j * 3) % 5).end();
      o.key('o').i(2).end().key('v').i(i).end().key('v').i(j).end();
    });
    o.key('b').end();
    for (long j = 0; j < n; ++j) o.key('3').end();
    o.key('G').i(0).i(n).end();
    for (long j = 0; j < n; ++j) o.i(j).i(0).end();
  }
  KEL* k = KEL_alloc();
  // The name goes in without the .nl suffix that the file on disk carries.
  std::FILE* f = jac0dim(path.c_str(), long(path.size()));
  k->want_derivs = 0;
  k->var_bounds = static_cast<double*>(std::calloc(n + 1, sizeof(double)));
  k->var_upper = static_cast<double*>(std::calloc(n + 1, sizeof(double)));
  k->jac_col_starts = static_cast<std::int64_t*>(std::calloc(n + 2, sizeof(std::int64_t)));
  // With no constraint rows there are no Jacobian entries, so one element is enough for each of
  // these two arrays.
  k->jac_values = static_cast<double*>(std::calloc(1, sizeof(double)));
  k->jac_rows = static_cast<int*>(std::calloc(1, sizeof(int)));
  fg_read(f, 0x401000);
  std::filesystem::remove(path + ".nl");
  return {k, count};
}

const generated& problem(bool dense, long terms) {
  // The library may call a benchmark function several times while it settles on an iteration
  // count, so each problem is generated once and looked up afterwards. References into a std::map
  // stay valid when more problems are added.
  static std::map<std::pair<bool, long>, generated> made;
  auto it = made.find({dense, terms});
  if (it == made.end())
    it = made.emplace(std::pair(dense, terms), make_problem(dense, terms)).first;
  return it->second;
}

std::size_t pool_bytes(const qp_pool& p) {
  std::size_t n = 0;
  // Whole chunks are counted, however full they are: three chunks give 196608 bytes.
  for (const qp_pool::chunk* c = p.first; c; c = c->next) n += 65536;
  return n;
}

void extract(benchmark::State& state, bool dense) {
  const generated& g = problem(dense, state.range(0));
  // mqpcheckv is given no KEL, so the current one has to be set before the loop.
  cur_KEL = g.k;
  // Saved so that each iteration can start from the same expression.
  int* code = g.k->obj_expr[0].code;
  qp_work* ws = nullptr;
  std::size_t block = 0, needed = 0;
  std::int64_t nnz = 0;
  for (auto _ : state) {
    qpform* f = nullptr;
    nnz = mqpcheckv(0, &f, &ws);
    benchmark::DoNotOptimize(f);
    if (f) {
      // The block is measured up to the end of cols. The need is 12 bytes per entry, 12 per column
      // and 8 for one more start: 100 entries in 10 columns need 1328.
      block = reinterpret_cast<const char*>(f->cols + f->ncol) - reinterpret_cast<const char*>(f);
      needed = std::size_t(f->nnz) * (sizeof(double) + sizeof(int)) +
               std::size_t(f->ncol) * (sizeof(int) + sizeof(std::uint64_t)) + sizeof(std::uint64_t);
    }
    std::free(f);
    g.k->obj_expr[0].code = code;  // the call neutralised it
  }
  state.counters["terms"] = double(g.terms);
  state.counters["nnz"] = double(nnz);
  // The rate is terms times iterations over time, and kInvert turns it into seconds per term:
  // 1000000 terms in 0.5 s show as 5e-7.
  state.counters["s_per_term"] = benchmark::Counter(
      double(g.terms), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["block_bytes"] = double(block);
  state.counters["entry_bytes"] = double(needed);
  // The pools have to be read before the release below.
  state.counters["pool_bytes"] = double(pool_bytes(ws->call) + pool_bytes(ws->keep));
  mqpcheckv_release(&ws);
}

void Dense(benchmark::State& s) { extract(s, true); }
void Sparse(benchmark::State& s) { extract(s, false); }

BENCHMARK(Dense)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sparse)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
