// getstub: single-letter flags before the stub, the stub, and -VORN.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/texts.h"
#include "solvers/kel.h"
#include "solvers/options/funclib.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// The order of these definitions matters: the help strings below are built from default_lib, and
// i_help_lines then keeps their c_str() pointers, so none of the strings may be changed or moved
// after the table.
const std::string default_lib = std::string("vornfunc") + library_suffix;
const std::string help_dash = "- {do not import functions: do not access " + default_lib + "}";
const std::string help_dir = "dir {look for " + default_lib + " in directory dir}";
const std::string help_file = "file {import functions from file rather than " + default_lib + "}";
const std::string help_cwd = "-i $VORNFUNC.  Otherwise look for " + default_lib + " in the";

const char* const i_help_lines[] = {
    "? {show -i options}",
    help_dash.c_str(),
    help_dir.c_str(),
    help_file.c_str(),
    "",
    "When the x of -ix is suitably quoted, multiple files may appear on",
    "separate lines or may appear on the same line if each is enclosed",
    "by single or double quotes.",
    "",
    "If no -i option appears but $vorn_funclibs is set, assume",
    "-i $vorn_funclibs.  Otherwise, if $VORNFUNC is set, assume",
    help_cwd.c_str(),
    "directory that is current when execution begins.",
    "",
    "-ix and -i x are treated alike.",
    nullptr,
};

bool i_enabled() { return i_option_help && *i_option_help; }

[[noreturn]] void show_i_help() {
  fmt_print("-i options:\n");
  for (const char* const* p = i_option_help; *p; ++p) fmt_print("\t%s\n", *p);
  kel_exit(0);
}

[[noreturn]] void bad_option(option_info* oi, const char* word) {
  fmt_fprint(console_stream(), "%s: bad option %s\n", progname, word);
  print_usage(oi, 1);
}

// ECHO_STUB is absent when getstub runs with ECHO_NEVER, so a version flag then records OI_VERSION
// and the report waits for getopts.
void version_flag(option_info* oi) {
  if (oi->echo_flags & ECHO_STUB) {
    print_version(oi);
    kel_exit(0);
  }
  oi->flags |= OI_VERSION;
}

// solver_msg silences the echo when its whole value is an even number >= 0.
bool solver_msg_quiet() {
  const char* s = std::getenv("solver_msg");
  if (!s) return false;
  const char* end;
  int v = options_strtoi(s, &end);
  // "2" silences the echo; "1", "-2", "2x" and an empty value do not, the last because end stays
  // at s when there are no digits.
  return end != s && !*end && v >= 0 && v % 2 == 0;
}

}  // namespace

const char* const* i_option_help = i_help_lines;

// Flags that only print end the process; the rest are recorded in the
// problem record and in oi.
char* getstub(char*** pargv, option_info* oi) {
  console_stream();
  char** av = *pargv;
  // Set before the flags are read because bad_option prints it.
  if (av[0]) progname = av[0];
  KEL* k = kel_check("getstub", 0);
  k->vorn_flag = 0;
  oi->pending_prefix = 0;
  oi->problem = k;
  // The two listing bits survive the reset of echo_flags below, since "-=" reads them in
  // print_keywords.
  int keep = oi->echo_flags & (ECHO_TABS | ECHO_SPACED);
  if (solver_msg_quiet()) oi->echo_flags = ECHO_NEVER;
  oi->bad_count = 0;
  // ECHO_NEVER, from the caller or from solver_msg, wins over ordinary echoing.
  oi->echo_flags = (oi->echo_flags & ECHO_NEVER ? ECHO_NEVER : ECHO_ON | ECHO_STUB) | keep;

  char* w;
  if (*av) ++av;  // an empty vector has no program name to skip
  for (; (w = *av) && *w == '-'; ++av) {
    // Words of exactly two characters are handled here, and a flag that wants a value takes the
    // next word. Longer words, and a lone "-", go to the second switch.
    if (w[1] && !w[2]) {
      switch (w[1]) {
        case '-':
          // Steps past "--" itself, so the next word is the stub even if it starts with '-'.
          ++av;
          goto flags_done;
        case '=':
          // print_keywords and print_usage do not return, so control cannot run on into the
          // following case.
          print_keywords(oi);
        case '?':
          print_usage(oi, 0);
        case 'b':
        case 'o':
          // The value is taken with ++av and the loop's own ++av then moves past it, so a missing
          // word must be caught first.
          if (!av[1]) bad_option(oi, w);
          (w[1] == 'b' ? k->bounds_file : k->output_file) = *++av;
          continue;
        case 'e':
          oi->echo_flags &= ~ECHO_ON;
          continue;
        case 's':
          oi->wantsol = 1;
          continue;
        case 'u':
          if (!oi->flags) bad_option(oi, w);
          list_functions(k);
          kel_exit(0);
        case 'v':
          version_flag(oi);
          continue;
        case 'i':
          if (!i_enabled()) bad_option(oi, w);
          // A final -i with no word after it is accepted and leaves import_libs as it was.
          if (av[1]) {
            if (!std::strcmp(av[1], "?")) show_i_help();
            k->import_libs = *++av;
          }
          continue;
        default:
          bad_option(oi, w);
      }
    }
    // Here the value is the rest of the word. The record keeps pointers into the argument strings,
    // which must therefore outlive it.
    switch (w[1]) {
      case 'i':
        if (!i_enabled()) bad_option(oi, w);
        if (!std::strcmp(w + 2, "?")) show_i_help();
        k->import_libs = w + 2;
        continue;
      case 'b':
        k->bounds_file = w + 2;
        continue;
      case 'o':
        k->output_file = w + 2;
        continue;
      case '-':
        if (!std::strcmp(w + 2, "help")) print_usage(oi, 0);
        if (!std::strcmp(w + 2, "version")) {
          version_flag(oi);
          continue;
        }
        [[fallthrough]];
      default:
        bad_option(oi, w);
    }
  }
flags_done:
  char* stub = *av;
  if (!stub) {
    *pargv = av;
    return nullptr;
  }
  // A word with '=' is taken as a phrase rather than a stub. It is returned but *pargv still
  // points at it, so getopts will process it.
  if (std::strchr(stub, '=')) {
    *pargv = av;
    return stub;
  }
  ++av;
  if (*av && !std::strncmp(*av, "-VORN", 5)) {
    const char* v = *av++;
    k->vorn_flag = 1;
    // The letters after -VORN choose the echo: "ln" turns it off and "ls" delays the banner until
    // the first phrase. Otherwise the banner is printed now and its length recorded, so that later
    // output knows a line is open.
    if (v[5] == 'l' && v[6] == 'n') {
      oi->echo_flags = ECHO_NEVER;
    } else if (v[5] == 'l' && v[6] == 's') {
      oi->echo_flags = ECHO_BANNER;
    } else if (oi->banner_name && !(oi->echo_flags & ECHO_NEVER)) {
      oi->pending_prefix = fmt_print("%s: ", oi->banner_name);
      k->pending_prefix_len = oi->pending_prefix;
    }
  }
  std::size_t n = std::strlen(stub);
  // Cuts the suffix in place, turning "model.nl" into "model" in the caller's argument string. The
  // length test leaves a bare ".nl" alone.
  if (n >= 4 && !std::strcmp(stub + n - 3, ".nl")) stub[n - 3] = 0;
  *pargv = av;
  return stub;
}
