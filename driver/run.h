// The driver's run: the run sequence from start to exit status, and the
// little process-wide state that the interrupt handler and the keyword
// handlers must reach.
#pragma once
#include <atomic>

#include "xprs.h"

struct KEL;
struct option_info;

// The interrupt handler runs asynchronously and the keyword handlers get no
// context of their own: both reach the optimizer problem here.
struct run_state {
  XPRSprob prob = nullptr;
  std::atomic<int> break_count{0};
  std::atomic<bool> abandoned{false};  // fourth interrupt: polled around the solve
};

extern run_state run;
// The solver's option record: name, environment variable, keyword table,
// banner and version text.
extern option_info driver_options;

// Steps of the run from program entry to exit status.
int run_main(int argc, char** argv);

// Back to the state before program entry: settings at their defaults, no
// optimizer problem (one made before is dropped, not freed), no interrupts,
// the option record as at start. For several runs in one process.
void reset_run_state();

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
// After an abandoned solve of problem k: restores the previous handler,
// takes the solve-end stamp into solve_end and writes the "Break!" solution
// file (solve result 520) when one is wanted, else prints "Break received.".
// Returns the exit status.
int finish_abandoned(KEL* k, double& solve_end);
