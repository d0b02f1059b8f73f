// "k"/"K" column starts and "J" rows of the linear constraint parts. "J"
// entries go straight to their final column positions.
#include <algorithm>
#include <cstdint>

#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/segments.h"

// Starts past the Jacobian arrays, or going backwards, would let later "J"
// lines write outside the driver's arrays: such a line is a bad line.
void read_col_starts(segment_state* ss, bool counts) {
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  int m;
  if (body::read_ints(rs, &m, 1) != 1 || m != k->orig_var_count - 1) bad_line(rs);
  std::int64_t* P = k->jac_col_starts;
  const std::uint64_t limit = std::uint64_t(std::max<std::int64_t>(k->jac_nonzeros, 0));
  P[0] = P[1] = 0;
  std::uint64_t sum = 0;
  std::int64_t* next = P + 2;
  body::read_lines<false>(rs, m, [&](int v, double) {
    std::uint64_t x = std::uint32_t(v);
    x = counts ? sum + x : x;
    if (x < sum || x > limit) return false;
    *next++ = std::int64_t(sum = x);
    return true;
  });
  ss->have_col_starts = true;
}

void read_jacobian(segment_state* ss) {
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  std::int64_t* P = k->jac_col_starts + 1;
  double* values = k->jac_values;
  int* rows = k->jac_rows;
  const std::int64_t limit = k->jac_nonzeros;
  const unsigned nvar = unsigned(k->var_count);
  do {
    int h[2];
    if (body::read_ints(rs, h, 2) != 2 || h[0] < 0 || h[0] >= k->con_count || h[1] < 1 ||
        h[1] > k->var_count || !ss->have_col_starts)
      bad_line(rs);
    const int i = h[0], n = h[1];
    // Captured by value: the stores below cannot then alias the loop's state.
    body::read_lines<true>(rs, n, [=](int v, double a) {
      if (unsigned(v) >= nvar) return false;
      const std::int64_t p = P[v];
      if (p >= limit) return false;
      P[v] = p + 1;
      values[p] = a;
      rows[p] = i;
      return true;
    });
    k->jac_entries_read += n;
  } while (body::next_letter_is(rs, 'J'));  // rows follow one another
}
