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
#include "driver/tuner.h"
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

namespace {
// Keyword table and wantsol are filled in by the keyword phrases.
const option_info initial_options = {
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
}  // namespace

option_info driver_options = initial_options;

namespace {
constexpr int attr_version_text = 3010;

// The banner, a NUL, then the version string; byte 63 is always NUL. The
// option record points into it.
char banner_area[64];

// Seconds from process_seconds.
struct run_times {
  double start = 0, input_end = 0, solve_end = 0, output_end = 0;
};

// Appends text to the banner area at *pos; nothing is written at or past
// byte 63, which stays NUL.
void put(char* area, int* pos, const char* text) {
  while (*text && *pos < 63) area[(*pos)++] = *text++;
}

// "XPRESS <text>(<version>)", NUL, "VORN/" + that banner.
void build_banner(const char* attr_text, const char* version) {
  char* a = banner_area;
  std::memset(a, 0, sizeof banner_area);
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

// The solve operation, the basis file and the report; returns the exit status.
int solve_and_report(const load_result& loaded, run_times& t) {
  int status = 0;
  // A fourth interrupt during the tuner abandons the solve before it starts.
  int rc = run.abandoned.load() ? 0 : solve_chosen(loaded.op, run.prob, loaded.optimize_flags);
  if (run.abandoned.load()) {
    status = finish_abandoned(loaded.problem, t.solve_end);
  } else {
    if (rc > 8 && rc != 32) driver_error("optimising the problem:  surprise return %d", rc);
    status = rc;
    t.solve_end = process_seconds();
    // A basis that cannot be saved (none after an infeasible presolve, a
    // full disk) does not cost the solution file: it is written, then the
    // error ends the run with status 1.
    const bool basis_failed = settings.basisout && loaded.optimize_flags[1] != 'g' &&
                              XPRSwritebasis(run.prob, settings.basisout, "") != 0;
    const std::string basis_error = basis_failed ? optimizer_reason() : "";
    report_phase(loaded);
    if (basis_failed) {
      driver_error_note("saving the current basis (%s)", basis_error.c_str());
      status = 1;
    }
  }
  return status;
}

void timing_report(const run_times& t) {
  if (!settings.timing) return;
  fmt_print("\nTimes (seconds):\nInput =  %g\nSolve =  %g\nOutput = %g\n",
            t.input_end - t.start, t.solve_end - t.input_end, t.output_end - t.solve_end);
}
}  // namespace

void reset_run_state() {
  settings = driver_settings{};
  run.prob = nullptr;
  run.break_count.store(0);
  run.abandoned.store(false);
  driver_options = initial_options;
}

int run_main(int argc, char** argv) {
  run_times t;
  t.start = process_seconds();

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
    driver_options.problem = KEL_alloc();
    char** av = argv;
    getstub(&av, &driver_options);
    return 0;
  }

  if (init_rc != 0) driver_error("initialising the optimizer library (return code %d)", init_rc);

  XPRSaddcbmessage(run.prob, driver_message, nullptr, 0);

  KEL* k = KEL_alloc();
  driver_options.problem = k;
  char** av = argv;
  char* stub = getstub(&av, &driver_options);
  if (!stub) print_usage(&driver_options, 1);

  char problem_name[264] = {};
  if (temp_name(problem_name, sizeof problem_name) != 0)
    driver_error("tmpnam() failed: cannot obtain a problem name");
  remove_at_exit(problem_name);

  // Only declared suffixes receive values from the problem file.
  declare_driver_suffixes();
  const load_result loaded = load_phase(k, stub, av, problem_name);

  if (settings.archconsistent) XPRS_ge_setarchconsistency(1);
  if (settings.basisin && XPRSreadbasis(run.prob, settings.basisin, "") != 0)
    driver_error("loading an initial basis");

  t.input_end = process_seconds();
  interrupts_on();
  int status = 0;
  if (settings.tunerdir && run_tuner(loaded) != 0)
    t.solve_end = process_seconds();  // the tuner wrote the solution file
  else
    status = solve_and_report(loaded, t);

  t.output_end = process_seconds();
  timing_report(t);
  XPRSfree();
  return status;
}
