/*
 * Prints the error prefix and the rejected format text, then ends the process with status 1.
 */
#include "solvers/reader/item_format.h"

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/items.h"

void bad_format(read_state* rs, const char* f) {
  read_error_prefix(rs);
  fmt_fprint(console_stream(), "bad format %s\n", f);
  kel_exit(1);
}
