// jac0dim + fg_read on large generated problems, side by side with two
// baselines over the same bytes: reading them into memory, and a minimal
// tokenizer that splits the text into lines and converts every number with
// std::from_chars. Reports MB/s and nonzeros/s. Buffers and the driver's
// arrays are made once outside the timed loops, for the reader and the
// baselines alike; the reader's own record is made on every read, as the
// driver has it made. BM_input is the driver's whole input phase as a run
// has it: its arrays, the read, the transformations and the optimizer's
// load call, on a fresh record and a fresh optimizer problem each time.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/problem_gen.h"
#include "bench/solve_problems.h"
#include "driver/load.h"
#include "driver/run.h"
#include "driver/suffixes.h"
#include "solvers/options/options.h"
#include "solvers/kel.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/kel_free.h"

namespace {

struct bench_file {
  std::string stub;
  long nonzeros;
  std::size_t bytes;
};

// Files live in the temporary directory and are made once.
const bench_file& problem(long nz, bool binary, bool quadratic) {
  static std::vector<std::pair<std::string, bench_file>> made;
  std::string name =
      "reader_" + std::to_string(nz) + (binary ? "_bin" : "_text") + (quadratic ? "_quad" : "");
  for (auto& [n, f] : made)
    if (n == name) return f;
  auto dir = std::filesystem::temp_directory_path() / "xpress_bench";
  std::filesystem::create_directories(dir);
  std::string stub = (dir / name).string();
  bench::problem_shape shape{nz / 10, 10, binary, quadratic};
  long nonzeros = shape.rows * shape.per_row;
  if (!std::filesystem::exists(stub + ".nl")) bench::write_problem(stub + ".nl", shape);
  made.push_back({name, {stub, nonzeros, std::size_t(std::filesystem::file_size(stub + ".nl"))}});
  return made.back().second;
}

// The whole-run benchmark's transportation LP (500,000 columns of two
// entries, 2,250 long rows, 1M nonzeros), chosen by a nonzero count of 0:
// its column-major rows scatter their entries over the whole matrix.
const bench_file& transport_problem(bool binary) {
  static bench_file made[2];
  bench_file& f = made[binary];
  if (!f.stub.empty()) return f;
  auto dir = std::filesystem::temp_directory_path() / "xpress_bench";
  std::filesystem::create_directories(dir);
  f.stub = (dir / (binary ? "transport_bin" : "transport_text")).string();
  const bench::lp_model m = bench::transport(250, 2000, 1);
  if (!std::filesystem::exists(f.stub + ".nl")) bench::write_nl(m, f.stub, binary);
  f.nonzeros = 0;
  for (const auto& c : m.col) f.nonzeros += long(c.size());
  f.bytes = std::size_t(std::filesystem::file_size(f.stub + ".nl"));
  return f;
}

const bench_file& problem_of(benchmark::State& state, bool binary, bool quadratic) {
  return state.range(0) == 0 ? transport_problem(binary)
                             : problem(state.range(0), binary, quadratic);
}

// The driver's arrays, sized from the header as it sizes them; made once per
// file, since the driver's allocation is not the reader's work.
struct driver_arrays {
  std::vector<double> vb, vu, cb, jv;
  std::vector<std::int64_t> starts;
  std::vector<int> jr;
};

void read_problem(const bench_file& pf, driver_arrays& a) {
  KEL* k = KEL_alloc();
  std::FILE* f = jac0dim(pf.stub.c_str(), 0);
  k->want_derivs = 0;
  const std::size_t n = std::size_t(k->var_count), m = std::size_t(k->con_count);
  const std::size_t z = std::size_t(k->jac_nonzeros);
  if (a.jv.size() != z + 1) {
    a.vb.assign(n + 1, 0), a.vu.assign(n + 1, 0), a.cb.assign(2 * m, 0), a.jv.assign(z + 1, 0);
    a.starts.assign(n + 2, 0), a.jr.assign(z + 1, 0);
  }
  k->var_bounds = a.vb.data();
  k->var_upper = a.vu.data();
  k->con_bounds = a.cb.data();
  k->jac_values = a.jv.data();
  k->jac_col_starts = a.starts.data();
  k->jac_rows = a.jr.data();
  fg_read(f, 0x401000);
  benchmark::DoNotOptimize(a.jv.data());
  kel_free(k);
}

// load_phase as run_main calls it, without keyword phrases; the problem
// record and the optimizer's problem are released after each load, out of
// the timing. The heap keeps its default policy, so that the memory of each
// load is fresh as in a run.
void input_phase(benchmark::State& state, const bench_file& pf) {
  reset_run_state();
  XPRSinit(nullptr);
  XPRScreateprob(&run.prob);
  KEL* k = KEL_alloc();
  driver_options.problem = k;
  declare_driver_suffixes();
  char* no_phrases[] = {nullptr};
  load_result r = load_phase(k, pf.stub.c_str(), no_phrases, "");
  benchmark::DoNotOptimize(r.ctx.rows_loaded);
  // A run keeps the record and the model to its end: their release is not
  // the input phase's work.
  state.PauseTiming();
  XPRSfree();
  kel_free(k);
  state.ResumeTiming();
}

// The baselines' buffer: page-aligned, since the kernel copies into an
// unaligned buffer at a fraction of the speed, and touched once beforehand.
struct file_buffer {
  explicit file_buffer(std::size_t n)
      : size(n),
        data(static_cast<char*>(std::aligned_alloc(4096, (n + 4095) & ~std::size_t{4095}))) {
    std::memset(data, 0, n);
  }
  ~file_buffer() { std::free(data); }
  file_buffer(const file_buffer&) = delete;
  file_buffer& operator=(const file_buffer&) = delete;
  std::size_t size;
  char* data;
};

void slurp(const std::string& path, file_buffer& buf) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::size_t got = std::fread(buf.data, 1, buf.size, f);
  std::fclose(f);
  benchmark::DoNotOptimize(got);
}

// Splits into lines and converts every number; returns a checksum.
double tokenize(const file_buffer& buf) {
  const char* p = buf.data;
  const char* end = p + buf.size;
  double sum = 0;
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
    if (!eol) eol = end;
    if (p < eol && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) ++p;  // letter
    while (p < eol) {
      while (p < eol && *p == ' ') ++p;
      const char* q = p;
      while (q < eol && *q != ' ') ++q;
      if (q == p) break;
      bool integer = true;
      for (const char* c = p; c < q; ++c) integer &= (*c >= '0' && *c <= '9') || *c == '-';
      if (integer) {
        long v = 0;
        std::from_chars(p, q, v);
        sum += double(v);
      } else {
        double v = 0;
        std::from_chars(p, q, v);
        sum += v;
      }
      p = q;
    }
    p = eol + 1;
  }
  return sum;
}

void report(benchmark::State& state, const bench_file& pf) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pf.bytes));
  state.counters["nonzeros/s"] = benchmark::Counter(
      double(state.iterations()) * double(pf.nonzeros), benchmark::Counter::kIsRate);
}

void BM_read(benchmark::State& state, bool binary, bool quadratic) {
  const bench_file& pf = problem_of(state, binary, quadratic);
  driver_arrays arrays;
  read_problem(pf, arrays);
  for (auto _ : state) read_problem(pf, arrays);
  report(state, pf);
}

void BM_raw_read(benchmark::State& state, bool binary) {
  const bench_file& pf = problem_of(state, binary, false);
  file_buffer buf(pf.bytes);
  for (auto _ : state) slurp(pf.stub + ".nl", buf);
  report(state, pf);
}

void BM_tokenize(benchmark::State& state) {
  const bench_file& pf = problem_of(state, false, false);
  file_buffer buf(pf.bytes);
  for (auto _ : state) {
    slurp(pf.stub + ".nl", buf);
    benchmark::DoNotOptimize(tokenize(buf));
  }
  report(state, pf);
}

void BM_input(benchmark::State& state, bool binary) {
  const bench_file& pf = problem_of(state, binary, false);
  for (auto _ : state) input_phase(state, pf);
  report(state, pf);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000000)->Arg(10000000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(BM_raw_read, text, false)->Apply(sizes);
BENCHMARK(BM_tokenize)->Apply(sizes);
BENCHMARK_CAPTURE(BM_read, text, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_input, text, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_raw_read, binary, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_read, binary, true, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_input, binary, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_read, text_quadratic, false, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_read, binary_quadratic, true, true)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
