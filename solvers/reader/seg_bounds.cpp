// "r" and "b": one bound line per constraint or variable.
#include <limits>

#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/segments.h"

void read_bounds(read_state* rs, bool constraints) {
  KEL* k = rs->problem;
  constexpr double inf = std::numeric_limits<double>::infinity();
  double* lower = constraints ? k->con_bounds : k->var_bounds;
  double* upper = constraints ? k->con_upper : k->var_upper;
  const int n = constraints ? k->orig_con_count : k->orig_var_count;
  const bool cc = constraints && k->cc_count > 0;
  k->read_items(rs, "");
  for (int i = 0; i < n; ++i) {
    double lo, up, b[2];
    int flags, var;
    switch (read_letter(rs)) {
      case '0':
        if (body::read_reals(rs, b, 2) != 2) bad_line(rs);
        lo = b[0];
        up = b[1];
        break;
      case '1':
        if (body::read_reals(rs, &up, 1) != 1) bad_line(rs);
        lo = -inf;
        break;
      case '2':
        if (body::read_reals(rs, &lo, 1) != 1) bad_line(rs);
        up = inf;
        break;
      case '3':
        k->read_items(rs, "");
        lo = -inf;
        up = inf;
        break;
      case '4':
        if (body::read_reals(rs, &lo, 1) != 1) bad_line(rs);
        up = lo;
        break;
      case '5':
        if (!cc || k->read_items(rs, "%d %d", &flags, &var) != 2 || var <= 0 ||
            var > k->var_count)
          bad_line(rs);
        k->con_cvar[i] = var;
        lo = flags & 2 ? -inf : 0.;
        up = flags & 1 ? inf : 0.;
        break;
      default:
        bad_line(rs);
    }
    if (upper) {
      lower[i] = lo;
      upper[i] = up;
    } else {
      lower[2 * i] = lo;
      lower[2 * i + 1] = up;
    }
  }
}
