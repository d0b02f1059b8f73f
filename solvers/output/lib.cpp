// Temporary core services until the reader's memory and exit routines land.
#include "solvers/output/lib.h"

#include <cstdlib>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"

namespace out {

static void* get(std::size_t size) {
  // malloc(0) may return null, which would look like a failure, so a zero size asks for 8 bytes.
  void* q = std::malloc(size ? size : 8);
  if (!q) {
    fmt_fprint(console_stream(), "%s(%lu) failure: %s.\n", "malloc", (unsigned long)size,
               "ran out of memory");
    quit(1);
  }
  return q;
}

void* rec_mem(KEL*, std::size_t size) { return get(size); }
void* rec_zmem(KEL*, std::size_t size) {
  void* q = get(size);
  // Clears just the requested size; for size 0 nothing is cleared.
  std::memset(q, 0, size);
  return q;
}
void* heap(std::size_t size) { return get(size); }
void heap_free(void* q) { std::free(q); }

void called_before(const char* who) {
  fmt_fprint(console_stream(), "\n*** %s called before KEL_alloc, jacdim, or jacpdim\n", who);
  quit(1);
}

KEL* need_record(const char* who) {
  // called_before ends the program, so callers never receive null.
  if (!cur_KEL) called_before(who);
  return cur_KEL;
}

void quit(int code) {
  // Writes out all open output streams before the exit handlers run.
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace out
