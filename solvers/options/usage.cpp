// Usage text, the "-=" keyword listing and the version report.
#include <algorithm>
#include <cstring>

#include "platform/texts.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"

namespace {

struct flag_help {
  const char* flag;
  const char* text;
};

// The flag text includes a letter for the value, as in "bf". print_usage looks for "ix" and "u" by
// this text, so a change here must be made there too.
const flag_help flag_table[] = {
    {"-", "end of options"},
    {"=", "show name= possibilities"},
    {"?", "show usage"},
    {"bf", "read boundsfile f"},
    {"e", "suppress echoing of assignments"},
    {"ix", "import user-defined functions from x; -i? gives details"},
    {"of", "write .sol file to file f"},
    {"s", "write .sol file (without -VORN)"},
    {"u", "just show available user-defined functions"},
    {"v", "just show version"},
};

// Restarts after each separator, so "C:\bin\solve" gives "solve" and a path ending in a separator
// gives an empty name.
const char* base_name(const char* s) {
  const char* b = s;
  for (; *s; ++s)
    if (*s == '/' || *s == '\\' || *s == ':') b = s + 1;
  return b;
}

// Length of the "=value" form that starts a description, 0 when none.
int form_length(const char* d) {
  // The '=' is counted: "=n limit" gives 2.
  if (!d || *d != '=') return 0;
  const char* e = d;
  while (*e && !opt_space(*e)) ++e;
  return static_cast<int>(e - d);
}

// Pads an empty string to width n; n = 0 prints nothing.
void blanks(int n) { fmt_print("%*s", n, ""); }

void tab_layout(const keyword* kw, int w) {
  // The description must not be null; print_keywords handles that case before coming here.
  const char* d = kw->description;
  const char* nl = std::strchr(d, '\n');
  if (!nl) {
    fmt_print("%-*s%s\n", w, kw->name, d);
    return;
  }
  fmt_print("%-*s%.*s\n", w, kw->name, static_cast<int>(nl - d), d);
  for (const char* line = nl + 1;; line = nl + 1) {
    nl = std::strchr(line, '\n');
    int t = 0;
    while (line[t] == '\t') ++t;
    // Leading tabs become 8 columns each but at least the text column: with w = 12, one tab gives
    // 12 blanks and two give 16. A line starting with a space keeps its own indentation.
    if (t)
      blanks(std::max(8 * t, w));
    else if (static_cast<signed char>(*line) > ' ')
      blanks(w);
    line += t;
    int len = nl ? static_cast<int>(nl - line) : static_cast<int>(std::strlen(line));
    fmt_print("%.*s\n", len, line);
    if (!nl) break;
  }
}

}  // namespace

void print_usage(option_info* oi, int status) {
  std::FILE* f = status ? console_stream() : stdout;
  const char* name = oi && oi->solver_name ? oi->solver_name : progname ? base_name(progname) : "";
  fmt_fprint(f, "usage: %s [options] stub [-VORN] [<assignment> ...]\n", name);
  if (oi && oi->usage_lines)
    for (const char* const* p = oi->usage_lines; *p; ++p) fmt_fprint(f, "%s\n", *p);
  fmt_fprint(f, "\nOptions:\n");
  bool funcs = oi && (oi->flags & OI_FUNCS) && i_option_help && *i_option_help;
  for (const flag_help& h : flag_table) {
    if (!funcs && (!std::strcmp(h.flag, "ix") || !std::strcmp(h.flag, "u"))) continue;
    fmt_fprint(f, "\t-%-*s{%s}\n", 3, h.flag, h.text);
  }
  std::fflush(f);
  kel_exit(status);
}

void print_keywords(option_info* oi) {
  int w = 3;
  for (int i = 0; i < oi->keyword_count; ++i) {
    const keyword& kw = oi->keywords[i];
    // The widest name plus its form sets the text column, with two blanks between: "maxit" with
    // "=n limit" needs 5 + 2 + 2 = 9.
    w = std::max(w, 2 + static_cast<int>(std::strlen(kw.name)) + form_length(kw.description));
  }
  for (int i = 0; i < oi->keyword_count; ++i) {
    const keyword& kw = oi->keywords[i];
    const char* d = kw.description;
    if (!d) {
      fmt_print("%s\n", kw.name);
    } else if (int n = form_length(d)) {
      int namelen = static_cast<int>(std::strlen(kw.name));
      // Skips the single separator after the form, unless the description ends with the form.
      const char* rest = d[n] ? d + n + 1 : d + n;
      // The form follows the name directly and is padded to the rest of the column: with w = 9,
      // "maxit" leaves 4, giving "maxit=n  limit".
      fmt_print("%s%-*.*s%s\n", kw.name, w - namelen, n, d, rest);
    } else if (oi->echo_flags & ECHO_TABS) {
      tab_layout(&kw, w);
    } else {
      fmt_print("%-*s%s\n", w, kw.name, d);
    }
    if (oi->echo_flags & ECHO_SPACED) fmt_print("\n");
  }
  std::fflush(stdout);
  kel_exit(0);
}

void print_version(option_info* oi) {
  const char* s = oi->version_text  ? oi->version_text
                  : oi->banner_name ? oi->banner_name
                  : progname        ? progname
                                    : "???";
  int n = static_cast<int>(std::strlen(s));
  while (n > 0 && s[n - 1] == '\n') --n;
  fmt_print("%.*s", n, s);
  if (oi->pending_prefix) fmt_print("\n");
  fmt_print(" (%s)", platform_name());
  if (oi->driver_date > 0) fmt_print(", driver(%ld)", oi->driver_date);
  fmt_print(", KEL2(%ld)\n\n", options_library_date);
}
