#include <new>

#include "driver/run.h"
#include "platform/broken_pipe.h"
#include "platform/heap.h"
#include "solvers/reader/mem.h"

int main(int argc, char** argv) {
  keep_freed_memory();
  // Every failed allocation, ours or the engines', ends with the library's
  // out-of-memory report.
  std::set_new_handler(kel_new_handler);
  ignore_broken_pipe();
  return run_main(argc, argv);
}
