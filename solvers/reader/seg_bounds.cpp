// "r" and "b": one bound line per constraint or variable.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/segments.h"

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();

struct bound_sink {
  double* lower;
  double* upper;  // null: pairs in lower

  void put(int i, double lo, double up) const {
    if (upper) {
      lower[i] = lo;
      upper[i] = up;
    } else {
      lower[2 * i] = lo;
      lower[2 * i + 1] = up;
    }
  }
};

// Line i read item by item: its letter, then its numbers.
void item_line(read_state* rs, int i, bool cc, const bound_sink& out) {
  KEL* k = rs->problem;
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
      if (!cc || k->read_items(rs, "%d %d", &flags, &var) != 2 || var <= 0 || var > k->var_count)
        bad_line(rs);
      k->con_cvar[i] = var;
      lo = flags & 2 ? -inf : 0.;
      up = flags & 1 ? inf : 0.;
      break;
    default:
      bad_line(rs);
  }
  out.put(i, lo, up);
}

// Binary lines from i on whose letter is '0' to '4' and that lie wholly in
// the stream's buffer, decoded there and counted as item_line counts them.
// Returns the first line not read. The letters mix freely, so each one picks
// its values from a table rather than by a jump.
template <bool swap>
int buffered_lines(read_state* rs, int i, int n, const bound_sink& out) {
  // by letter: where lower and upper come from among {first number, second
  // number, -inf, inf}
  static constexpr unsigned char lower_from[5] = {0, 2, 0, 2, 0};
  static constexpr unsigned char upper_from[5] = {1, 0, 3, 3, 0};
  const body::at_hand h = body::buffered(rs->file);
  const unsigned char* p = h.p;
  const unsigned char* const end = h.p + h.n;
  const int from = i;
  for (; i < n && end - p >= 17; ++i) {
    const unsigned letter = unsigned(p[0]) - '0';
    if (letter > 4) break;
    const double v[4] = {body::load_real<swap>(p + 1), body::load_real<swap>(p + 9), -inf, inf};
    out.put(i, v[lower_from[letter]], v[upper_from[letter]]);
    // The line's length (17, 9, 9, 1, 9 bytes) computed, not looked up: the
    // next line's letter waits for it.
    p += 9 + 8 * (letter == 0) - 8 * (letter == 3);
  }
  if (i > from) {
    rs->line_no += i - from;
    rs->new_line = 1;
    body::consume(rs->file, std::size_t(p - h.p));
  }
  return i;
}

// A real of a text bound line by parse_text_real's plain path, where it lies
// in the stream's buffer; null where that path does not take it.
const char* plain_real(const char* p, double* out) {
  while (*p == ' ') ++p;
  const char* q = p + (*p == '-');
  if (unsigned(*q - '0') > 9 && *q != '.') return nullptr;
  const char* end = p;
  while (*end > ' ') ++end;
  const auto r = std::from_chars(p, end, *out);
  return r.ec == std::errc() ? r.ptr : nullptr;
}

// Text lines from i on whose letter is '0' to '4', that end within the
// stream's buffer, fit the line buffer, hold no carriage return and whose
// numbers convert by the plain path: converted where they lie, counted as
// item_line counts them, and the last one left in the line buffer as
// item_line leaves it. Returns the first line not read.
int text_lines(read_state* rs, int i, int n, const bound_sink& out) {
  static constexpr unsigned char reals[5] = {2, 1, 1, 0, 1};
  const body::at_hand h = body::buffered(rs->file);
  const char* p = reinterpret_cast<const char*>(h.p);
  const char* const end = p + h.n;
  const char* last = nullptr;
  const int from = i;
  for (; i < n; ++i) {
    if (p == end) break;
    const unsigned letter = unsigned(p[0] - '0');
    if (letter > 4) break;
    // the rest after the letter as read_line keeps it: at most 79 bytes
    const std::size_t look = std::min<std::size_t>(std::size_t(end - p - 1), sizeof rs->line_buf - 1);
    const auto* nl = static_cast<const char*>(std::memchr(p + 1, '\n', look));
    if (!nl) break;
    double v[4] = {0, 0, -inf, inf};
    const char* e = p + 1;
    for (int r = 0; r < reals[letter] && e; ++r) e = plain_real(e, &v[r]);
    if (!e || (e < nl && std::memchr(e, '\r', std::size_t(nl - e)))) break;
    static constexpr unsigned char lower_from[5] = {0, 2, 0, 2, 0};
    static constexpr unsigned char upper_from[5] = {1, 0, 3, 3, 0};
    out.put(i, v[lower_from[letter]], v[upper_from[letter]]);
    last = p;
    p = nl + 1;
  }
  if (i > from) {
    rs->line_no += i - from;
    rs->new_line = 1;
    const std::size_t len = std::size_t(p - 1 - last);
    std::memcpy(rs->line_buf, last, len);
    rs->line_buf[len] = 0;
    body::consume(rs->file, std::size_t(p - reinterpret_cast<const char*>(h.p)));
  }
  return i;
}
}  // namespace

void read_bounds(read_state* rs, bool constraints) {
  KEL* k = rs->problem;
  const bound_sink out{constraints ? k->con_bounds : k->var_bounds,
                       constraints ? k->con_upper : k->var_upper};
  const int n = constraints ? k->orig_con_count : k->orig_var_count;
  const bool cc = constraints && k->cc_count > 0;
  k->read_items(rs, "");
  const body::order order = body::int_width(k) > 0 ? body::byte_order(rs) : body::order::other;
  const bool text = body::int_width(k) == 0;
  for (int i = 0; i < n; ++i) {
    if (text) i = text_lines(rs, i, n, out);
    if (order == body::order::native) i = buffered_lines<false>(rs, i, n, out);
    if (order == body::order::reversed) i = buffered_lines<true>(rs, i, n, out);
    if (i < n) item_line(rs, i, cc, out);
  }
}
