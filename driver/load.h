// The load phase: reads the problem file into the problem record, applies
// the keyword phrases and makes the one optimizer load call that fits the
// problem, then passes starting information and hints.
#pragma once
#include <cstdint>

#include "driver/solve.h"

struct KEL;
struct suf_desc;

// Buffers and counts of the loaded problem that the report phase reads.
struct run_context {
  double* primal;   // one per variable, plus one
  double* dual;     // one per constraint and logical-constraint slot
  int* col_status;  // one per variable, plus one
  int* row_status;  // one per constraint and logical-constraint slot
  int row_room;     // entries of dual and row_status: at least the rows loaded, plus one
  int rows_loaded;  // rows of the optimizer problem after the load phase
  suf_desc* var_sstatus;
  suf_desc* con_sstatus;
  std::int64_t quad_count;  // quadratic objective terms, +1 with quadratic rows
  int quad_obj_int_count;   // integer variables when the objective is quadratic
};

// What the load phase loaded, handed to the solve and the report.
struct load_result {
  KEL* problem = nullptr;
  run_context ctx = {};
  // Handed to the optimize call: position 0 the algorithm letter ('X' none,
  // 'p', 'd', 'b'); position 1 NUL, 'l' (relax), 'g' (integer problem) or
  // 'n'; position 2 NUL or 'n' (network).
  char optimize_flags[4] = {'X', 0, 0, 0};
  solve_op op = solve_op::unset;  // never unset after the load phase
};

// k: the problem record getstub worked on; stub: the problem's stub; argv:
// the keyword phrases after it (null terminated); problem_name: the name
// every load call gives the problem. Every failure ends the run.
load_result load_phase(KEL* k, const char* stub, char** argv, const char* problem_name);
