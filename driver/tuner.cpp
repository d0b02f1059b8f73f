#include "driver/tuner.h"

#include <cstring>
#include <string>
#include <vector>

#include "driver/run.h"
#include "driver/settings.h"
#include "platform/files.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/output/write_sol.h"
#include "solvers/reader/exit.h"

namespace {

constexpr int ctl_method_file = 6017, ctl_output_path = 6018, ctl_session_name = 6019;
constexpr int invalid_tunerdir = 530, tuner_failure = 531, bad_method_file = 532;

bool is_separator(char c) { return c == '/' || c == '\\' || c == ':'; }

// The solution file explains the failure; a failed write ends the run.
int fail_with(KEL* k, int code, const std::string& message) {
  k->solve_result = code;
  if (write_sol(k, message.c_str(), nullptr, nullptr, &driver_options, nullptr) != 0) kel_exit(2);
  return 1;
}

// Room for a message around a text of n characters.
std::vector<char> room(std::size_t n) { return std::vector<char>(n + 64); }

}  // namespace

int run_tuner(const load_result& loaded) {
  const std::string path = settings.tunerdir;
  // Every prefix ending at a separator, and the whole text, must be a
  // folder; missing ones are made. An empty prefix (a path from the root)
  // is not examined.
  std::size_t last = std::string::npos;  // last separator followed by more text
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !is_separator(path[i])) continue;
    if (i + 1 < path.size()) last = i;
    if (i == 0) continue;
    const std::string prefix = path.substr(0, i);
    const file_info f = file_status(prefix.c_str());
    if (!f.exists) {
      if (make_directory(prefix.c_str()) != 0)
        driver_error("Failed to create directory \"%s\"", prefix.c_str());
    } else if (!f.is_dir) {
      std::vector<char> msg = room(prefix.size());
      fmt_snprint(msg.data(), msg.size(), "Invalid tunerdir=\"%s\".", prefix.c_str());
      return fail_with(loaded.problem, invalid_tunerdir, msg.data());
    }
  }

  const std::string output = last == std::string::npos ? "." : path.substr(0, last);
  std::string session = last == std::string::npos ? path : path.substr(last + 1);
  while (!session.empty() && is_separator(session.back())) session.pop_back();
  if (XPRSsetstrcontrol(run.prob, ctl_output_path, output.c_str()) != 0)
    driver_error("Setting tuneroutputpath to \"%s\" failed", output.c_str());
  if (XPRSsetstrcontrol(run.prob, ctl_session_name, session.c_str()) != 0)
    driver_error("Setting tunersessionname to \"%s\" failed", session.c_str());

  if (const char* methods = settings.tunermethodfile) {
    if (!file_status(methods).is_regular ||
        XPRSsetstrcontrol(run.prob, ctl_method_file, methods) != 0) {
      std::vector<char> msg = room(std::strlen(methods));
      fmt_snprint(msg.data(), msg.size(), "Bad tunermethodfile=\"%s\".", methods);
      return fail_with(loaded.problem, bad_method_file, msg.data());
    }
  }

  // The tuner solves the problem the run solves: the sense is the solve
  // operation's.
  XPRSchgobjsense(run.prob, loaded.op == solve_op::maximize ? XPRS_OBJ_MAXIMIZE : XPRS_OBJ_MINIMIZE);
  const int rc = XPRStune(run.prob, loaded.optimize_flags);
  if (rc == 0) {
    // An interrupt that ended the tuning asks the solve to stop as well.
    if (run.break_count.load() > 0) XPRSinterrupt(run.prob, 2);
    return 0;
  }
  char reason[512] = {};
  XPRSgetlasterror(run.prob, reason);
  reason[sizeof reason - 1] = 0;
  const int length = static_cast<int>(std::strlen(reason));
  std::vector<char> msg = room(sizeof reason);
  fmt_snprint(msg.data(), msg.size(), "Surprise return %d from XPRStune(): \"%.*s\"", rc, length,
              reason);
  return fail_with(loaded.problem, tuner_failure, msg.data());
}
