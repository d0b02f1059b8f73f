#include "driver/run.h"
#include "platform/heap.h"

int main(int argc, char** argv) {
  keep_freed_memory();
  return run_main(argc, argv);
}
