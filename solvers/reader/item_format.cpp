#include "solvers/reader/item_format.h"

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/items.h"

item_directive next_directive(const char* f) {
  while (*f == ' ') ++f;
  if (*f != '%') return {item_kind::none, 0, f};
  const char* d = f + 1;
  switch (*d) {
    case 'd':
      return {item_kind::int_d, 0, d + 1};
    case 'h':
      return {item_kind::short_d, 0, d[1] == 'd' ? d + 2 : d + 1};
    case 'l':
      if (d[1] == 'd') return {item_kind::long_d, 0, d + 2};
      if (d[1] == 'f') return {item_kind::real, 0, d + 2};
      break;
    default:
      if (*d >= '1' && *d <= '9') {
        int w = 0;
        while (*d >= '0' && *d <= '9' && w < 100000) w = 10 * w + (*d++ - '0');
        if (*d == 's') return {item_kind::string, w, d + 1};
      }
  }
  return {item_kind::bad, 0, f};
}

void bad_format(read_state* rs, const char* f) {
  read_error_prefix(rs);
  fmt_fprint(console_stream(), "bad format %s\n", f);
  kel_exit(1);
}
