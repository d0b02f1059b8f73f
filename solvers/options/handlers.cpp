// The library's own keyword handlers and the numeric-value diagnostic.
#include <cstring>

#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/exit.h"

namespace {

const char* int_value(option_info* oi, const keyword* kw, const char* v, int* target) {
  // A query such as "maxit=?" prints the current value as its own line, so the echo is switched
  // off and nothing is stored.
  if (*v == '?') {
    fmt_print("%s%s%d\n", kw->name, oi->assign_sep, *target);
    oi->echo_flags &= ~ECHO_THIS;
    return v + 1;
  }
  const char* end;
  int x = options_strtoi(v, &end);
  // The target is written after this test, so a value like "12x" leaves the old setting in place.
  if (static_cast<unsigned char>(*end) > ' ') return report_bad_number(oi, kw, v, end);
  *target = x;
  return end;
}

}  // namespace

const char* kw_int(option_info* oi, const keyword* kw, const char* v) {
  return int_value(oi, kw, v, static_cast<int*>(kw->info));
}

const char* kw_wantsol(option_info* oi, const keyword* kw, const char* v) {
  return int_value(oi, kw, v, &oi->wantsol);
}

const char* kw_version(option_info* oi, const keyword* kw, const char* v) {
  const char* s = v;
  // The value is optional: without a digit, v is returned unmoved and the next word is scanned as
  // a new phrase.
  if (*s >= '0' && *s <= '9') {
    int x = options_strtoi(s, &s);
    if (static_cast<unsigned char>(*s) > ' ') return report_bad_number(oi, kw, v, s);
    // "version=0" cancels a report requested earlier, which works because getopts prints it after
    // the last phrase.
    if (!x) {
      oi->flags &= ~OI_VERSION;
      return s;
    }
  }
  if (oi->echo_flags & ECHO_STUB) {
    print_version(oi);
    kel_exit(0);
  }
  oi->flags |= OI_VERSION;
  return s;
}

const char* report_bad_number(option_info* oi, const keyword* kw, const char* value,
                              const char* bad) {
  std::fflush(stdout);
  const char* end = bad;
  if (*end) ++end;
  while (*end && !opt_space(*end)) ++end;
  int len = static_cast<int>(end - value);
  // Puts the star under the bad character, counting one column for the separator: for "maxit=12x"
  // it is 5 + 2 + 2 = 9, the column of the x.
  int col = static_cast<int>(std::strlen(kw->name) + (bad - value) + 2);
  std::FILE* f = console_stream();
  fmt_fprint(f, "\n%s%s%.*s\n%*s\nBad character ", kw->name, oi->assign_sep, len, value, col, "*");
  unsigned char c = static_cast<unsigned char>(*bad);
  if (c < 32 || c > 126)
    fmt_fprint(f, "'\\x%x'", c);
  else
    fmt_fprint(f, "'%c'", c);
  fmt_fprint(f, " in numeric string \"%.*s\".\n", len, value);
  std::fflush(f);
  // Counted here without setting ECHO_BAD, so one_phrase does not count the phrase again.
  ++oi->bad_count;
  oi->echo_flags &= ~ECHO_THIS;
  return end;
}
