/*
 * Runs one command line and environment through getstub and then getopts in a child process,
 * against a small keyword table. The int keywords write into two globals, which the child then
 * prints on one line with the stub and the result of getopts. As those writes happen in the child,
 * a test reads them from the returned output, and its own copies keep their starting values.
 */
#include "options/support/fixture.h"

#include <cstdlib>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"

int fx_outlev = 3, fx_maxtime = 0;

namespace {
// Sets the bad-value bit and consumes one character.
const char* bad_handler(option_info* oi, const keyword*, const char* v) {
  oi->echo_flags |= ECHO_BAD;
  return *v ? v + 1 : v;
}
}  // namespace

const keyword fx_keywords[] = {
    {"badval", bad_handler, nullptr, "=zz always refuses"},
    {"maxtime", kw_int, &fx_maxtime, "time limit"},
    {"outlev", kw_int, &fx_outlev, "message level:\n\t\t\t1 = all\n\t\t5 = none\nplain\n second"},
    {"version", kw_version, nullptr, nullptr},
    {"wantsol", kw_wantsol, nullptr, "solution report"},
};
const int fx_keyword_count = sizeof fx_keywords / sizeof *fx_keywords;

option_info fx_info() {
  option_info oi{};
  oi.solver_name = "xpress";
  oi.banner_name = "XPRESS 1.0";
  oi.options_env_name = "xpress_options";
  oi.keywords = fx_keywords;
  oi.keyword_count = fx_keyword_count;
  oi.version_text = "VORN/XPRESS 1.0";
  oi.driver_date = 20220112;
  oi.echo_flags = 0x60;
  return oi;
}

child_result fx_run(const std::vector<std::string>& args, const char* env, const char* solver_msg) {
  return run_child([&] {
    if (env)
      setenv("xpress_options", env, 1);
    else
      unsetenv("xpress_options");
    if (solver_msg)
      setenv("solver_msg", solver_msg, 1);
    else
      unsetenv("solver_msg");
    // Static storage keeps the record alive after the body returns, since cur_KEL still points at
    // it then.
    static KEL k{};
    cur_KEL = &k;
    std::vector<std::string> words = args;
    words.insert(words.begin(), "xpress");
    std::vector<char*> av;
    // Pointers are taken only after the insertion above, which can move the strings.
    for (auto& w : words) av.push_back(w.data());
    av.push_back(nullptr);
    option_info oi = fx_info();
    char** p = av.data();
    char* stub = getstub(&p, &oi);
    int bad = getopts(p, &oi);
    fmt_print("[stub=%s bad=%d outlev=%d maxtime=%d]", stub ? stub : "(null)", bad, fx_outlev,
              fx_maxtime);
  });
}
