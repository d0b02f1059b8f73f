// The driver's run: the process-wide run state that the load, solve and
// report phases share, and the run sequence from start to exit status.
#pragma once
#include <atomic>
#include <cstdint>

#include "xprs.h"

struct KEL;
struct option_info;
struct suf_desc;

// Filled by the load phase, read by the report phase.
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

enum class solve_op { unset, maximize, minimize, pool_search };

struct run_state {
  XPRSprob prob = nullptr;
  KEL* problem = nullptr;
  // Banner, a NUL, then the version string; byte 63 is always NUL.
  char banner_area[64] = {};
  // Handed to the optimize call: position 0 the algorithm letter ('X' none,
  // 'p', 'd', 'b'); position 1 NUL, 'l' (relax), 'g' (integer problem) or 'n';
  // position 2 NUL or 'n' (network).
  char optimize_flags[4] = {'X', 0, 0, 0};
  solve_op op = solve_op::unset;
  double t_start = 0, t_input_end = 0, t_solve_end = 0, t_output_end = 0;
  std::atomic<int> break_count{0};
  std::atomic<bool> abandoned{false};  // fourth interrupt: polled around the solve
  int timing = 0;                      // keyword "timing"
  int iis = 0;                         // keyword "iis": find an IIS when infeasible
  int bestbound = 0;                   // keyword "bestbound": return suffix .bestbound
  char problem_name[264] = {};
  run_context ctx = {};
};

extern run_state run;
// The solver's option record: name, environment variable, keyword table,
// banner and version text.
extern option_info driver_options;

// Steps of the run from program entry to exit status.
int run_main(int argc, char** argv);

// "%s: Error <text>.\n" (only "Error <text>.\n" before the program name is
// known) on standard error, then status 1.
[[noreturn]] void driver_error(const char* fmt, ...);
// The same message without ending the run.
void driver_error_note(const char* fmt, ...);

// Message callback handed to the optimizer: filtered by keyword outlev.
void driver_message(XPRSprob prob, void* data, const char* msg, int len, int type);

// Interrupt handling around the solve: installed before it, counting breaks;
// the first asks the optimizer to stop, the fourth abandons the solve.
void interrupts_on();
void interrupts_off();
// After an abandoned solve: restores the previous handler, takes the
// solve-end stamp and writes the "Break!" solution file (solve result 520)
// when one is wanted, else prints "Break received.". Returns the exit status.
int finish_abandoned();
