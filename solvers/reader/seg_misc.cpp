// "F" imported-function declarations and "S" suffix values.
#include <cstring>

#include "solvers/output/fmt.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/funcs.h"
#include "solvers/reader/segments.h"

// Binds slot i of func_table to the record found by name. An index outside the table is a bad
// line, while a count mismatch or a missing routine goes to kel_fail.
void read_function(read_state* rs) {
  KEL* k = rs->problem;
  int i, type, nargs;
  char name[128];
  if (k->read_items(rs, "%d %d %d %127s", &i, &type, &nargs, name) != 4 || i < 0 ||
      i >= k->func_count)
    bad_line(rs);
  func_rec* fr = func_lookup(k, name);
  if (fr) {
    const int e = fr->nargs, f = nargs;
    // A registered count e below 0 accepts any f. A negative f asks for at least -1 - f arguments:
    // f = -3 passes with e = 2 and fails with e = 1.
    if (!(e == f || e < 0 || (f < 0 && e >= -1 - f)))
      kel_fail(k, 3, "function %s: disagreement of nargs: %d and %d\n", name, e, f);
  }
  if (!fr || !fr->routine) kel_fail(k, 4, "function %s not available\n", name);
  k->func_table[i] = fr;
}

void read_suffix(read_state* rs) {
  KEL* k = rs->problem;
  int kind, n;
  char name[128];
  if (k->read_items(rs, "%d %d %127s", &kind, &n, name) != 3) bad_line(rs);
  if (store_incoming(rs, kind, n, name)) bad_line(rs);
}
