#include "solvers/transform/bounds_file.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/reader/byteswap.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/mem.h"

namespace {

constexpr std::size_t buf_size = 4096;
constexpr char magic[] = "Bounds, x; arith ";
constexpr std::size_t magic_len = sizeof magic - 1;
constexpr std::size_t triple_bytes = 3 * sizeof(double);

inline bool white(char c) { return static_cast<unsigned char>(c) < '!'; }

// The file seen through one buffer that is refilled as triples are consumed.
// One byte past the data always holds a zero, so that the number conversion
// stops at the end of what was read and the end of the file reads as white
// space.
struct bounds_input {
  std::FILE* f;
  const char* name;
  char buf[buf_size + 1];
  std::size_t len = 0;  // bytes in buf
  std::size_t pos = 0;  // first unread byte
  bool eof = false;

  // Moves the unread rest to the start and reads until the buffer is full or
  // the file ends.
  void refill() {
    std::memmove(buf, buf + pos, len - pos);
    len -= pos;
    pos = 0;
    while (len < buf_size && !eof) {
      std::size_t n = std::fread(buf + len, 1, buf_size - len, f);
      if (n == 0) eof = true;
      len += n;
    }
    buf[len] = 0;
  }
  std::size_t rest() const { return len - pos; }
};

[[noreturn]] FMT_CHECK(2, 3) void fail(bounds_input& in, const char* fmt, ...) {
  if (in.f) std::fclose(in.f);
  in.f = nullptr;
  std::FILE* con = console_stream();
  fmt_fprint(con, "\n");
  name_prefix();
  std::va_list ap;
  va_start(ap, fmt);
  fmt_vfprint(con, fmt, ap);
  va_end(ap);
  fmt_fprint(con, "\n");
  kel_exit(1);
}

[[noreturn]] void bad_magic(bounds_input& in) {
  fail(in, "Bad magic in boundsfile \"%s\".", in.name);
}

void check_count(bounds_input& in, const KEL* k, long count) {
  if (count == k->var_count) return;
  const int shown = count > INT32_MAX ? INT32_MAX : count < INT32_MIN ? INT32_MIN : int(count);
  fail(in, "Expected %d bounds triples in boundsfile \"%s\"; got %d.", k->var_count, in.name,
       shown);
}

// Text form: moves pos to the start of the next word and makes sure the
// buffer holds all of it (white space or the end of the file after it).
// False when the file has no more words. A word longer than the buffer is
// left cut; the conversion then reports it.
bool next_word(bounds_input& in) {
  for (;;) {
    while (in.pos < in.len && white(in.buf[in.pos])) ++in.pos;
    if (in.pos < in.len) {
      std::size_t e = in.pos;
      while (e < in.len && !white(in.buf[e])) ++e;
      if (e < in.len || in.eof || (in.pos == 0 && in.len == buf_size)) return true;
    } else if (in.eof) {
      return false;
    }
    in.refill();
  }
}

double text_number(bounds_input& in, int i) {
  char* s = in.buf + in.pos;
  char* end;
  const double v = text_to_num(s, &end);
  // A word cut by the end of a full buffer is no number either.
  const bool cut = end == in.buf + in.len && !in.eof;
  if (end == s || !white(*end) || cut) {
    const char* e = s;
    while (e < in.buf + in.len && !white(*e)) ++e;
    fail(in, "Bound triple %d: bad number \"%.*s\" in boundsfile \"%s\".", i, int(e - s), s,
         in.name);
  }
  in.pos = std::size_t(end - in.buf);
  return v;
}

struct triple {
  double L, x, U;
};

void store(bounds_input& in, KEL* k, int i, triple t) {
  // Comparisons with a NaN are false, so a NaN anywhere passes.
  if (t.L > t.U || t.L > t.x || t.x > t.U)
    fail(in, "bad bound triple %d in bounds file \"%s\":\n\tL = %.g\n\tx = %.g\n\tU = %.g", i + 1,
         in.name, t.L, t.x, t.U);
  if (k->var_upper) {
    k->var_bounds[i] = t.L;
    k->var_upper[i] = t.U;
  } else {
    k->var_bounds[2 * i] = t.L;
    k->var_bounds[2 * i + 1] = t.U;
  }
  k->primal_start[i] = t.x;
}

void read_binary(bounds_input& in, KEL* k, bool reversed) {
  std::int32_t count;
  std::memcpy(&count, in.buf + 20, sizeof count);
  if (reversed) reverse_bytes(&count, sizeof count);
  check_count(in, k, count);
  in.pos = 24;
  for (int i = 0; i < count; ++i) {
    if (in.rest() < triple_bytes) {
      in.refill();
      if (in.rest() < triple_bytes)
        fail(in, "%d too few bound triples in boundsfile \"%s\".", count - i, in.name);
    }
    double v[3];
    std::memcpy(v, in.buf + in.pos, triple_bytes);
    in.pos += triple_bytes;
    if (reversed)
      for (double& d : v) reverse_bytes(&d, sizeof d);
    store(in, k, i, {v[0], v[1], v[2]});
  }
}

void read_text(bounds_input& in, KEL* k) {
  long count = 0;
  if (next_word(in)) {
    char* end;
    count = std::strtol(in.buf + in.pos, &end, 10);
    in.pos = std::size_t(end - in.buf);
  }
  check_count(in, k, count);
  for (int i = 0; i < count; ++i) {
    double v[3];
    for (double& d : v) {
      if (!next_word(in))
        fail(in, "%d too few bound triples in boundsfile \"%s\".", int(count) - i, in.name);
      d = text_number(in, i + 1);
    }
    store(in, k, i, {v[0], v[1], v[2]});
  }
}

}  // namespace

void bounds_file_read(KEL* k) {
  bounds_input in;
  in.name = k->bounds_file;
  in.f = std::fopen(in.name, "rb");
  if (!in.f) fail(in, "Cannot open boundsfile \"%s\".", in.name);
  in.refill();
  if (in.len < 24 || std::memcmp(in.buf, magic, magic_len) != 0) bad_magic(in);
  std::size_t p = magic_len;
  if (in.buf[p] < '0' || in.buf[p] > '9') bad_magic(in);
  int arith = 0;
  for (; in.buf[p] >= '0' && in.buf[p] <= '9'; ++p)
    if (arith <= 2) arith = 10 * arith + (in.buf[p] - '0');
  if (arith > 2 || static_cast<unsigned char>(in.buf[p]) >= 32) bad_magic(in);
  if (arith == 0 && in.buf[p] == '\r') ++p;
  // The binary forms put the count at offset 20, so their digit must be the
  // single byte before the line feed at offset 18.
  if (in.buf[p] != '\n' || (arith && p != magic_len + 1)) bad_magic(in);
  in.pos = p + 1;

  if (!k->primal_start)
    k->primal_start =
        static_cast<double*>(mem_alloc(k, std::size_t(k->var_count) * sizeof(double)));
  if (arith)
    read_binary(in, k, arith == 2);
  else
    read_text(in, k);
  std::fclose(in.f);
}
