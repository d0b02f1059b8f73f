// libFuzzer target over the whole reader: header, segments and expressions,
// in any encoding. Every input is written to a file and read the way the
// driver reads it; every way the reader ends the process is caught and the
// record freed, so one process runs any number of inputs.
#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solvers/kel.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/funcs.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/kel_free.h"
#include "solvers/reader/mem.h"

extern "C" std::FILE* __real_fopen(const char* name, const char* mode);
extern "C" int __real_fclose(std::FILE* f);

namespace {

std::string stub;
std::FILE* reader_file;  // opened by the reader and not yet closed
std::jmp_buf escape;

void leave(void*) { std::longjmp(escape, 1); }

double fake_func(void*) { return 0; }
func_rec known_func{nullptr, "f", reinterpret_cast<void*>(&fake_func), 0, -1, nullptr};

const suf_decl suffixes[] = {
    {"sstatus", nullptr, SUF_VAR, 0},          {"sstatus", nullptr, SUF_CON, 0},
    {"ref", nullptr, SUF_VAR | SUF_REAL, 1},   {"obj", nullptr, SUF_OBJ, 0},
    {"prob", nullptr, SUF_PROB | SUF_REAL, 0}, {"out", nullptr, SUF_VAR | SUF_OUTONLY, 0},
};

// Dimensions a test machine can hold; the driver would fail its allocations
// for larger ones before the segments are read.
bool small_enough(const KEL* k) {
  const long long vars = k->var_count, cons = k->con_count;
  const long long others = 0LL + k->obj_count + k->lcon_count + k->func_count + k->cexp_both_count +
                           k->cexp_con_count + k->cexp_obj_count + k->cexp1_con_count +
                           k->cexp1_obj_count;
  return vars <= 100000 && cons <= 100000 && k->jac_nonzeros >= 0 && k->jac_nonzeros <= 1000000 &&
         others <= 100000 && k->obj_count >= 0 && k->lcon_count >= 0 && k->func_count >= 0 &&
         k->cexp_both_count >= 0 && k->cexp_con_count >= 0 && k->cexp_obj_count >= 0 &&
         k->cexp1_con_count >= 0 && k->cexp1_obj_count >= 0;
}

void read_once() {
  KEL* k = KEL_alloc();
  kel_at_exit(k, leave, nullptr);
  k->error_jump = &escape;
  if (setjmp(escape) == 0) {
    suf_declare(suffixes, int(sizeof suffixes / sizeof *suffixes));
    k->func_hash[func_hash_of(known_func.name)] = &known_func;
    std::FILE* f = jac0dim(stub.c_str(), 0);
    if (small_enough(k)) {
      const std::size_t n = std::size_t(k->var_count), m = std::size_t(k->con_count);
      const std::size_t z = std::size_t(k->jac_nonzeros);
      k->want_derivs = 0;
      k->want_starts = 7;
      k->var_bounds = static_cast<double*>(mem_zalloc(k, (n + 1) * sizeof(double)));
      k->var_upper = static_cast<double*>(mem_zalloc(k, (n + 1) * sizeof(double)));
      k->con_bounds = static_cast<double*>(mem_zalloc(k, 2 * m * sizeof(double)));
      k->jac_values = static_cast<double*>(mem_zalloc(k, (z + 1) * sizeof(double)));
      k->jac_rows = static_cast<int*>(mem_zalloc(k, (z + 1) * sizeof(int)));
      k->jac_col_starts = static_cast<std::int64_t*>(mem_zalloc(k, (n + 2) * sizeof(std::int64_t)));
      fg_read(f, 0x401000);
    }
  }
  if (reader_file) __real_fclose(reader_file);
  reader_file = nullptr;
  kel_free(k);
}

}  // namespace

extern "C" std::FILE* __wrap_fopen(const char* name, const char* mode) {
  std::FILE* f = __real_fopen(name, mode);
  if (f && name == stub + ".nl") reader_file = f;
  return f;
}

extern "C" int __wrap_fclose(std::FILE* f) {
  if (f == reader_file) reader_file = nullptr;
  return __real_fclose(f);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/reader_fuzz_XXXXXX";
  if (!mkdtemp(dir)) std::abort();
  stub = std::string(dir) + "/p";
  // The reader's diagnostics would drown libFuzzer's report.
  int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = __real_fopen((stub + ".nl").c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  __real_fclose(f);
  read_once();
  return 0;
}
