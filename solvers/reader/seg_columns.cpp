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

// The destinations of the entries some lines on, across rows: fetched while
// the lines before them are placed, since rows are short and their entries'
// columns far apart. Reads only bytes at hand and only as far as the lines
// look like J rows; a hint, so it checks nothing else.
template <int width, bool swap>
struct ahead_cursor {
  static constexpr std::ptrdiff_t line = width + 8;
  const unsigned char* at;
  const unsigned char* end;
  long left;    // entries of the current row still ahead
  bool header;  // at a row's numbers, its letter consumed

  void step(const place_entries& place) {
    if (left == 0) {
      if (!header) {
        if (at >= end || *at != 'J') return void(at = end);
        ++at;
      }
      header = false;
      if (end - at < 2 * width) return void(at = end);
      const int count = body::load_int<width, swap>(at + width);
      if (count < 1 || unsigned(count) > place.nvar) return void(at = end);
      at += 2 * width;
      left = count;
    }
    if (end - at < line) {
      at = end, left = 0;
      return;
    }
    place.ahead(body::load_int<width, swap>(at));
    at += line;
    --left;
  }
};

// Consecutive J rows that lie wholly in the stream's buffer, decoded there
// with the checks and the line counts of the row by row path below. Called
// with a row's letter consumed. Returns true when the run of rows ended
// (no J letter at hand next), false when the row whose letter was consumed
// last is left to that path (not all at hand, or a header it rejects).
template <int width, bool swap>
bool buffered_rows(segment_state* ss, place_entries place) {
  constexpr std::ptrdiff_t line = width + 8;
  constexpr int distance = 256;
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  const body::at_hand h = body::buffered(rs->file);
  const unsigned char* p = h.p;
  const unsigned char* const end = h.p + h.n;
  ahead_cursor<width, swap> ahead{p, end, 0, true};
  for (int d = 0; d < distance; ++d) ahead.step(place);
  for (;;) {
    if (end - p < 2 * width) break;
    const int row = body::load_int<width, swap>(p);
    const int count = body::load_int<width, swap>(p + width);
    if (row < 0 || row >= k->con_count || count < 1 || count > k->var_count ||
        (end - p - 2 * width) / line < count)
      break;
    rs->new_line = 1;
    const long first = rs->line_no + 1;
    place.row = row;
    const unsigned char* q = p + 2 * width;
    for (int t = 0; t < count; ++t, q += line) {
      ahead.step(place);
      if (!place(body::load_int<width, swap>(q), body::load_real<swap>(q + width))) {
        body::consume(rs->file, std::size_t(q - h.p));
        rs->line_no = first + t;
        bad_line(rs);
      }
    }
    rs->line_no = first + count - 1;
    k->jac_entries_read += count;
    p = q;
    if (p == end || *p != 'J') {
      body::consume(rs->file, std::size_t(p - h.p));
      return true;
    }
    ++p;  // the next row's letter, counted as next_letter_is counts it
    ++rs->line_no;
    rs->new_line = 0;
    rs->line_buf[0] = 'J';
    rs->line_buf[1] = 0;
  }
  body::consume(rs->file, std::size_t(p - h.p));
  return false;
}

// buffered_rows for the file's encoding; false where it does not apply.
bool rows_at_hand(segment_state* ss, const place_entries& place) {
  read_state* rs = &ss->rs;
  if (!ss->have_col_starts) return false;
  const int width = body::int_width(rs->problem);
  const body::order order = body::byte_order(rs);
  if (width == 4 && order == body::order::native) return buffered_rows<4, false>(ss, place);
  if (width == 4 && order == body::order::reversed) return buffered_rows<4, true>(ss, place);
  if (width == 8 && order == body::order::native) return buffered_rows<8, false>(ss, place);
  if (width == 8 && order == body::order::reversed) return buffered_rows<8, true>(ss, place);
  return false;
}
}  // namespace

void read_jacobian(segment_state* ss) {
  read_state* rs = &ss->rs;
  KEL* k = rs->problem;
  place_entries place{k->jac_col_starts + 1, k->jac_values,          k->jac_rows,
                      k->jac_nonzeros,       unsigned(k->var_count), 0};
  do {
    if (rows_at_hand(ss, place)) return;
    int h[2];
    if (body::read_ints(rs, h, 2) != 2 || h[0] < 0 || h[0] >= k->con_count || h[1] < 1 ||
        h[1] > k->var_count || !ss->have_col_starts)
      bad_line(rs);
    place.row = h[0];
    body::read_lines<true>(rs, h[1], place);
    k->jac_entries_read += h[1];
  } while (body::next_letter_is(rs, 'J'));  // rows follow one another
}
