#include "driver/run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/keywords.h"
#include "driver/load.h"
#include "driver/report.h"
#include "driver/settings.h"
#include "driver/solve.h"
#include "driver/suffixes.h"
#include "platform/ptime.h"
#include "platform/remove_at_exit.h"
#include "platform/tempname.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"

run_state run;

// Keyword table and wantsol are filled in by the keyword phrases.
option_info driver_options = {
    "xpress",          // solver_name
    nullptr,           // banner_name: built at start
    "xpress_options",  // options_env_name
    driver_keywords,   // keywords
    driver_keyword_count,
    0,         // flags
    nullptr,   // version_text: built at start
    nullptr,   // usage_lines
    20220112,  // driver_date
    0,         // wantsol
    nullptr,   // problem
    nullptr,   // assign_sep
    0,         // bad_count
    0x60,      // echo_flags: tab-expanded, spaced keyword listing
    0,         // pending_prefix
};

namespace {
constexpr int attr_version_text = 3010;

// Appends text to the banner area at *pos; nothing is written at or past
// byte 63, which stays NUL.
void put(char* area, int* pos, const char* text) {
  while (*text && *pos < 63) area[(*pos)++] = *text++;
}

// "XPRESS <text>(<version>)", NUL, "VORN/" + that banner.
void build_banner(const char* attr_text, const char* version) {
  char* a = run.banner_area;
  std::memset(a, 0, sizeof run.banner_area);
  int pos = 0;
  put(a, &pos, "XPRESS ");
  put(a, &pos, attr_text);
  put(a, &pos, "(");
  put(a, &pos, version);
  put(a, &pos, ")");
  int banner_end = pos;
  if (pos < 63) ++pos;  // the NUL after the banner
  int vstart = pos;
  put(a, &pos, "VORN/");
  char banner[64];
  std::memcpy(banner, a, static_cast<std::size_t>(banner_end));
  banner[banner_end] = 0;
  put(a, &pos, banner);
  driver_options.banner_name = a;
  driver_options.version_text = a + vstart;
}

// The optimizer's text for its last failure, without the call's name.
std::string optimizer_reason() {
  char text[512] = {};
  XPRSgetlasterror(run.prob, text);
  text[sizeof text - 1] = 0;
  const char* p = std::strstr(text, ": ");
  return p ? p + 2 : text;
}

void timing_report() {
  if (!settings.timing) return;
  fmt_print("\nTimes (seconds):\nInput =  %g\nSolve =  %g\nOutput = %g\n",
            run.t_input_end - run.t_start, run.t_solve_end - run.t_input_end,
            run.t_output_end - run.t_solve_end);
}
}  // namespace

int run_main(int argc, char** argv) {
  run.t_start = process_seconds();

  const char* xpress_dir = std::getenv("XPRESS");
  int init_rc = XPRSinit(xpress_dir);
  if (init_rc == 0) {
    int rc = XPRScreateprob(&run.prob);
    if (rc != 0)
      driver_error("Creating Xpress-MP problem(return code %d)\n%s", rc, "Have you set XPRESS?");
  }

  char attr_text[16] = {};
  if (XPRSgetstringattrib(run.prob, attr_version_text, attr_text) != 0) attr_text[0] = 0;
  attr_text[15] = 0;
  char version[16] = {};
  if (XPRSgetversion(version) != 0) version[0] = 0;
  version[15] = 0;
  build_banner(attr_text, version);

  // A lone one-letter flag ("-v", "-=", ...) only reports; the library need
  // not have started.
  if (argc == 2 && argv[1][0] == '-' && argv[1][1] && !argv[1][2]) {
    driver_options.problem = run.problem = KEL_alloc();
    char** av = argv;
    getstub(&av, &driver_options);
    return 0;
  }

  if (init_rc != 0) driver_error("initialising the optimizer library (return code %d)", init_rc);

  XPRSaddcbmessage(run.prob, driver_message, nullptr, 0);

  driver_options.problem = run.problem = KEL_alloc();
  char** av = argv;
  char* stub = getstub(&av, &driver_options);
  if (!stub) print_usage(&driver_options, 1);

  if (temp_name(run.problem_name, sizeof run.problem_name) != 0)
    driver_error("tmpnam() failed: cannot obtain a problem name");
  remove_at_exit(run.problem_name);

  // Only declared suffixes receive values from the problem file.
  declare_driver_suffixes();
  load_phase(stub, av);

  if (settings.archconsistent) XPRS_ge_setarchconsistency(1);
  if (settings.basisin && XPRSreadbasis(run.prob, settings.basisin, "") != 0)
    driver_error("loading an initial basis");

  run.t_input_end = process_seconds();
  interrupts_on();
  int status = 0;
  // The tuner comes here.
  int rc = solve_chosen(run.prob, run.optimize_flags);
  if (run.abandoned.load()) {
    status = finish_abandoned();
  } else {
    if (rc > 8 && rc != 32) driver_error("optimising the problem:  surprise return %d", rc);
    status = rc;
    run.t_solve_end = process_seconds();
    // A basis that cannot be saved (none after an infeasible presolve, a
    // full disk) does not cost the solution file: it is written, then the
    // error ends the run with status 1.
    const bool basis_failed = settings.basisout && run.optimize_flags[1] != 'g' &&
                              XPRSwritebasis(run.prob, settings.basisout, "") != 0;
    const std::string basis_error = basis_failed ? optimizer_reason() : "";
    report_phase();
    if (basis_failed) {
      driver_error_note("saving the current basis (%s)", basis_error.c_str());
      status = 1;
    }
  }

  run.t_output_end = process_seconds();
  timing_report();
  XPRSfree();
  return status;
}
