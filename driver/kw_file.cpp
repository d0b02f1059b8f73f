// Keywords that name a file (or a directory): basisin, logfile, poolstub, ...
#include <cstring>

#include "driver/keywords.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/mem.h"

// Turns the text after a file keyword into a string stored through kw->info, and returns where
// parsing resumes. A lone ? prints the current value, quotes allow blanks in the name, and an
// empty quoted name unsets the keyword.
const char* kw_file(option_info* oi, const keyword* kw, const char* v) {
  auto* target = static_cast<const char**>(kw->info);
  if (!*v) {
    fmt_print("rejecting %s: no following file name\n", kw->name);
    ++oi->bad_count;
    oi->echo_flags &= ~ECHO_THIS;
    return v;
  }
  if (v[0] == '?' && opt_space(v[1])) {
    fmt_print("%s=\"%s\"\n", kw->name, *target ? *target : "");
    oi->echo_flags &= ~ECHO_THIS;
    return v + 1;
  }
  const char *start = v, *end, *resume;
  if (*v == '"' || *v == '\'') {
    start = v + 1;
    end = std::strchr(start, *v);
    // Without a closing quote the name runs to the end of the text.
    if (!end) end = start + std::strlen(start);
    resume = *end ? end + 1 : end;
  } else {
    end = v;
    while (static_cast<unsigned char>(*end) > ' ') ++end;
    resume = end;
  }
  std::size_t n = end - start;
  if (!n) {
    *target = nullptr;
    return resume;
  }
  char* s = static_cast<char*>(mem_alloc(oi->problem, n + 1));
  std::memcpy(s, start, n);
  s[n] = 0;
  *target = s;
  return resume;
}
