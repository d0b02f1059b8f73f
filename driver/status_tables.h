// What the optimizer's MIP and LP statuses mean to the modeling system: the
// first line of the solve message and the solve result code.
#pragma once

struct status_row {
  const char* text;
  int code;
};

// Rows for MIP statuses 0..7 and LP statuses 0..8; null outside the tables.
const status_row* mip_status_row(int status);
const status_row* lp_status_row(int status);

// Optimizer basis status -> sstatus value (0..3), and sstatus -> optimizer
// status (0..7).
extern const int outgoing_status_map[4];
extern const int incoming_status_map[8];

// Translates k statuses in place through map (valid indices 0..last); values
// outside become 0 and are reported, the first and, with exactly two, the
// second one by index, more than two by count.
void map_statuses(int* s, int k, const int* map, int last, const char* name);
