// Segment readers of fg_read. Each is called with the segment's letter
// consumed and reads the segment to its end; any fault is a bad line.
#pragma once
#include "solvers/reader/items.h"

struct segment_state {
  read_state rs;
  bool have_col_starts;            // a "k" or "K" segment was read
  std::int64_t grad_entries_read;  // terms of all "G" segments
};

void read_bounds(read_state* rs, bool constraints);    // "r", "b"
void read_col_starts(segment_state* ss, bool counts);  // "k", "K"
void read_jacobian(segment_state* ss);                 // "J"
int read_gradient(read_state* rs);                     // "G"; returns its term count
void read_starts(read_state* rs, bool duals);          // "x", "d"
void read_function(read_state* rs);                    // "F"
void read_suffix(read_state* rs);                      // "S"
