// getopts: keyword phrases from the environment variable, then from the
// remaining command-line words.
#include <cstdlib>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// Only the input side is folded, so a table name with a capital letter could not be matched.
inline char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
// The null that ends the text also passes opt_space, so loops that run until word_end stop there
// without a separate test.
inline bool word_end(char c) { return opt_space(c) || c == '='; }

// <0, 0, >0 as the input word sorts before, equal to, after the name.
int compare(const char* s, const char* name) {
  for (;; ++s, ++name) {
    // When the input word ends first, letters left in the name make it the smaller: "max" sorts
    // before "maxit", while "maxit=5" equals "maxit".
    if (word_end(*s)) return *name ? -1 : 0;
    if (!*name) return 1;
    unsigned char a = static_cast<unsigned char>(fold(*s));
    unsigned char b = static_cast<unsigned char>(*name);
    if (a != b) return a < b ? -1 : 1;
  }
}

const char* skip_space(const char* s) {
  while (*s && opt_space(*s)) ++s;
  return s;
}

const char* skip_word(const char* s) {
  while (*s && !opt_space(*s)) ++s;
  return s;
}

// One phrase starting at s; returns the position after it.
const char* one_phrase(option_info* oi, const char* s) {
  s = skip_space(s);
  if (!*s) return s;
  oi->pending_prefix = 0;
  if (oi->echo_flags & ECHO_BANNER) {
    if (oi->banner_name) fmt_print("%s: ", oi->banner_name);
    oi->echo_flags = (oi->echo_flags & ~ECHO_BANNER) | ECHO_ON | ECHO_THIS;
  }
  const char* value;
  const keyword* kw = find_keyword(oi, s, &value);
  if (!kw) {
    const char* e = s;
    while (!word_end(*e)) ++e;
    fmt_print("Unknown keyword \"%.*s\"\n", static_cast<int>(e - s), s);
    ++oi->bad_count;
    // A value attached with '=' goes with its unknown keyword, so "foo=3" counts as one bad
    // phrase. Stepping past the '=' also keeps the scan moving when a phrase starts with that
    // character.
    if (*e == '=') e = skip_word(e + 1);
    return e;
  }
  // Clears the mark an earlier bad value left, which would otherwise condemn this phrase too.
  oi->echo_flags = (oi->echo_flags & ~ECHO_BAD) | ECHO_THIS;
  const char* r = kw->handler(oi, kw, value);
  if (oi->echo_flags & ECHO_BAD) {
    fmt_fprint(console_stream(), "Bad value in \"%.*s\"\n", static_cast<int>(r - s), s);
    ++oi->bad_count;
    // Never step past the end of the text when the handler stopped there.
    return *r ? skip_word(r + 1) : r;
  }
  // A handler that printed its own line has cleared ECHO_THIS, so both bits are tested.
  if ((oi->echo_flags & (ECHO_ON | ECHO_THIS)) == (ECHO_ON | ECHO_THIS))
    fmt_print("%.*s\n", static_cast<int>(r - s), s);
  return r;
}

void phrases(option_info* oi, const char* s) {
  while (*s) s = one_phrase(oi, s);
}

}  // namespace

const keyword* find_keyword(option_info* oi, const char* s, const char** value) {
  int lo = 0, hi = oi->keyword_count;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    const keyword* kw = oi->keywords + mid;
    int c = compare(s, kw->name);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid + 1;
    } else {
      // An equal compare means the input word is as long as the name, so this lands on the word's
      // end.
      const char* v = skip_space(s + std::strlen(kw->name));
      if (*v == '=') {
        oi->assign_sep = "=";
        v = skip_space(v + 1);
      } else {
        oi->assign_sep = " ";
      }
      *value = v;
      return kw;
    }
  }
  return nullptr;
}

int getopts(char** argv, option_info* oi) {
  console_stream();
  oi->problem = kel_check("getopts", 0);
  int e = oi->echo_flags;
  // Dropping ECHO_STUB makes a version keyword set OI_VERSION instead of exiting at once: ECHO_ON
  // | ECHO_STUB from getstub becomes ECHO_ON.
  oi->echo_flags = e ? e & (ECHO_ON | ECHO_NEVER | ECHO_BANNER) : ECHO_ON;
  oi->bad_count = 0;
  // The environment goes first so that words from the command line can overwrite its settings.
  if (oi->options_env_name) {
    const char* env = std::getenv(oi->options_env_name);
    if (env && *env) phrases(oi, env);
  }
  for (; argv && *argv; ++argv) phrases(oi, *argv);
  oi->problem->pending_prefix_len = oi->pending_prefix;
  if (oi->flags & OI_VERSION) print_version(oi);
  std::fflush(stdout);
  return oi->bad_count;
}
