// Keywords that set one optimizer control directly.
#include <cstdlib>

#include "driver/keywords.h"
#include "driver/run.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"

namespace {

// A '?' with other text behind it is no query and goes on to number parsing.
bool is_query(const char* v) { return v[0] == '?' && opt_space(v[1]); }

const char* token_end(const char* v) {
  while (*v && !opt_space(*v)) ++v;
  return v;
}

// Counts the error and clears the echo of this assignment; parsing goes on at resume.
const char* refuse(option_info* oi, const char* resume) {
  ++oi->bad_count;
  oi->echo_flags &= ~ECHO_THIS;
  return resume;
}

const char* not_numeric(option_info* oi, const keyword* kw, const char* v) {
  // The whole word is quoted and skipped, so "abc" is reported once and not letter by letter.
  const char* e = token_end(v);
  fmt_print("Expected a numeric value for %s, not \"%.*s\"\n", kw->name, static_cast<int>(e - v),
            v);
  return refuse(oi, e);
}

}  // namespace

// Reached when reading a control fails, which a user's value cannot cause.
void kw_surprise(const char* call, int code) {
  fmt_print("Bug: surprise %s failure (return %d).\n", call, code);
  kel_exit(1);
}

const char* kw_intctl(option_info* oi, const keyword* kw, const char* v) {
  int n = kw_number(kw);
  if (is_query(v)) {
    int x = 0;
    if (int rc = XPRSgetintcontrol(run.prob, n, &x)) kw_surprise("XPRSgetintcontrol", rc);
    fmt_print("%s=%d\n", kw->name, x);
    oi->echo_flags &= ~ECHO_THIS;
    return v + 1;
  }
  const char* end;
  int x = options_strtoi(v, &end);
  // No character consumed means no number; a partly numeric word returns a pointer to its unread
  // rest.
  if (end == v) return not_numeric(oi, kw, v);
  // The optimizer checks the range: a non-zero return marks the value as refused.
  if (XPRSsetintcontrol(run.prob, n, x)) {
    fmt_print("The value %d is not allowed for %s\n", x, kw->name);
    return refuse(oi, end);
  }
  return end;
}

const char* kw_dblctl(option_info* oi, const keyword* kw, const char* v) {
  int n = kw_number(kw);
  if (is_query(v)) {
    double x = 0;
    if (int rc = XPRSgetdblcontrol(run.prob, n, &x)) kw_surprise("XPRSgetdblcontrol", rc);
    fmt_print("%s=%g\n", kw->name, x);
    oi->echo_flags &= ~ECHO_THIS;
    // Steps past the '?' alone; the control is left unchanged.
    return v + 1;
  }
  char* end;
  double x = text_to_num(v, &end);
  // Same test as in kw_intctl, with text_to_num as the parser.
  if (end == v) return not_numeric(oi, kw, v);
  if (XPRSsetdblcontrol(run.prob, n, x)) {
    fmt_print("The value %g is not allowed for %s\n", x, kw->name);
    return refuse(oi, end);
  }
  return end;
}
