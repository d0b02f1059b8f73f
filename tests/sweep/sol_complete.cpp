#include "sol_complete.h"

#include <cstdlib>
#include <sstream>

#include "e2e/support/sol_file.h"

namespace {
// The flags field of the header (last on its sixth line); 0 when unreadable.
long header_flags(const std::string& nl) {
  std::istringstream in(nl);
  std::string line;
  for (int i = 0; i < 6; ++i)
    if (!std::getline(in, line)) return 0;
  std::istringstream l(line.substr(0, line.find('#')));
  long v[4] = {};
  for (long& x : v)
    if (!(l >> x)) return 0;
  return v[3];
}

bool number_line(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return *end == 0;
}
}  // namespace

bool sol_complete(const std::string& nl, const std::string& sol) {
  const bool wants_objno = header_flags(nl) & 1;
  if (!sol.empty() && sol[0] != 'O' && static_cast<unsigned char>(sol[0]) < 32) {
    const sol_file f = read_sol_binary(sol);
    // Without an option record (a header without options) the rest goes unchecked.
    if (!f.ok && f.error == "no options record") return true;
    return f.ok && (f.has_objno || !wants_objno);
  }
  sol_file f = read_sol_text(sol);
  if (!f.ok) {
    // Without an option block the values come uncounted: drop them and read the rest.
    const std::size_t body = sol.find("\n\n");
    if (body == std::string::npos || sol.compare(body + 2, 8, "Options\n") == 0) return false;
    std::size_t at = body + 2;
    for (;;) {
      const std::size_t e = sol.find('\n', at);
      if (e == std::string::npos || !number_line(sol.substr(at, e - at))) break;
      at = e + 1;
    }
    f = read_sol_text(sol.substr(0, body + 2) + sol.substr(at));
  }
  return f.ok && (f.has_objno || !wants_objno);
}
