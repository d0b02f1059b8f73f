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

namespace {
// Puts the entries of one row at their columns' next positions. Passed by
// value: its stores cannot then alias its own fields.
struct place_entries {
  std::int64_t* next;  // next position of each column
  double* values;
  int* rows;
  std::int64_t limit;
  unsigned nvar;
  int row;

  bool operator()(int v, double a) const {
    if (unsigned(v) >= nvar) return false;
    const std::int64_t p = next[v];
    if (p >= limit) return false;
    next[v] = p + 1;
    values[p] = a;
    rows[p] = row;
    return true;
  }
  // Positions are scattered over the columns: fetched some lines ahead.
  void ahead(int v) const {
    if (unsigned(v) >= nvar) return;
    const std::int64_t p = next[v];
    __builtin_prefetch(values + p, 1);
    __builtin_prefetch(rows + p, 1);
  }
};
}  // namespace

void read_jacobian(segment_state* ss) {
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  place_entries place{k->jac_col_starts + 1, k->jac_values,          k->jac_rows,
                      k->jac_nonzeros,       unsigned(k->var_count), 0};
  do {
    int h[2];
    if (body::read_ints(rs, h, 2) != 2 || h[0] < 0 || h[0] >= k->con_count || h[1] < 1 ||
        h[1] > k->var_count || !ss->have_col_starts)
      bad_line(rs);
    place.row = h[0];
    body::read_lines<true>(rs, h[1], place);
    k->jac_entries_read += h[1];
  } while (body::next_letter_is(rs, 'J'));  // rows follow one another
}
