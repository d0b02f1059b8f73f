/*
 * Sets up a zeroed reading state for a problem record and its open file, and decides whether an
 * end of file at a letter is normal or fatal.
 */
#include "solvers/reader/items.h"

#include <cstring>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"

void read_state_init(read_state* rs, KEL* k, std::FILE* f) {
  std::memset(rs, 0, sizeof *rs);
  rs->problem = k;
  rs->file = f;
  rs->line_no = 10;
  rs->new_line = 1;
  rs->int_adjust = k->int_adjust;
  rs->real_adjust = k->real_adjust;
}

int letter_at_end(read_state* rs) {
  if (rs->eof_ok) return EOF;
  fmt_fprint(console_stream(), "Premature end of file, line %ld of %s\n", rs->line_no,
             rs->problem->file_name);
  kel_throw(rs->problem, 1);
}
