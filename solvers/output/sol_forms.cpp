// Text and binary forms of the solution file.
#include "solvers/output/sol_forms.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

#include "solvers/output/fmt.h"

// Any kind other than these three counts as the problem itself.
int sol_kind_count(const KEL* p, int k) {
  switch (k) {
    case SUF_VAR:
      return p->var_count;
    case SUF_CON:
      return p->con_count;
    case SUF_OBJ:
      return p->obj_count;
    default:
      return p->prob_count;
  }
}

// Tells whether option_real follows the options; the count written is then raised by 2. Both
// writers ask only when slot 0, the number of options, is nonzero.
static bool has_option_real(const KEL* p) { return p->vorn_options[2] == 3; }

// Starts at 1 because the text after the last newline counts as a line, even when empty; the
// writer ends it with a newline of its own.
static int table_lines(const char* t) {
  int n = 1;
  for (; *t; ++t) n += *t == '\n';
  return n;
}

namespace {

// A file of a million value lines must not cost a formatted call and a
// stream write per line: lines are gathered here and written in large
// pieces. Write errors stay on the stream for the caller's check.
class sol_out {
 public:
  explicit sol_out(std::FILE* f) : f_(f) {}
  // A copy would hold the same pending bytes and write them a second time.
  sol_out(const sol_out&) = delete;
  sol_out& operator=(const sol_out&) = delete;
  ~sol_out() { flush(); }

  void put(const void* b, std::size_t n) {
    // Returning first lets callers pass a null pointer with no bytes, as for a suffix without a
    // table.
    if (n == 0) return;
    // The buffer goes out before an oversized block is written directly, which keeps the bytes in
    // order.
    if (n > sizeof buf_ - used_) {
      flush();
      if (n > sizeof buf_) {
        std::fwrite(b, 1, n, f_);
        return;
      }
    }
    std::memcpy(buf_ + used_, b, n);
    used_ += n;
  }
  void put_int(int v) { put(&v, 4); }

  // A formatted line; a long one goes straight to the stream.
  void line(const char* fmt, ...) FMT_CHECK(2, 3);

  // The value lines: "%s\n" of num_to_text, "%d %d\n".
  void num_line(double v) {
    // num_to_text needs up to 32 characters with its terminating zero; the newline then overwrites
    // that zero.
    char* p = room(33);
    p += num_to_text(p, v, 0);
    *p++ = '\n';
    used_ = static_cast<std::size_t>(p - buf_);
  }
  void int_pair_line(int a, int b) {
    // Two ints of at most 11 characters, a space and a newline make 24.
    char* p = room(24);
    p = std::to_chars(p, p + 11, a).ptr;
    *p++ = ' ';
    p = std::to_chars(p, p + 11, b).ptr;
    *p++ = '\n';
    used_ = static_cast<std::size_t>(p - buf_);
  }

 private:
  // Reserves nothing: the caller must set used_ after writing, and n must not exceed the buffer
  // size.
  char* room(std::size_t n) {
    if (sizeof buf_ - used_ < n) flush();
    return buf_ + used_;
  }
  void flush() {
    if (used_) std::fwrite(buf_, 1, used_, f_);
    used_ = 0;
  }

  std::FILE* f_;
  std::size_t used_ = 0;
  char buf_[1 << 16] = {};
};

void sol_out::line(const char* fmt, ...) {
  std::va_list ap, again;
  va_start(ap, fmt);
  // The first attempt uses up ap, so a second one needs its own copy.
  va_copy(again, ap);
  std::size_t left = sizeof buf_ - used_;
  int n = fmt_vsnprint(buf_ + used_, left, fmt, ap);
  // n is the full length, so n equal to left already means the text was cut. used_ has not moved
  // then, and the cut piece is simply forgotten before the line is written whole.
  if (static_cast<std::size_t>(n) < left) {
    used_ += static_cast<std::size_t>(n);
  } else {
    flush();
    fmt_vfprint(f_, fmt, again);
  }
  va_end(again);
  va_end(ap);
}

}  // namespace

// ---- text ----

// No empty line may occur inside the message: the first one ends it.
static void put_message(sol_out& o, const char* m) {
  // Trailing newlines go, since the empty line put at the end is the terminator.
  std::size_t len = std::strlen(m);
  while (len && m[len - 1] == '\n') --len;
  std::size_t at = 0;
  while (at < len) {
    const char* nl = static_cast<const char*>(std::memchr(m + at, '\n', len - at));
    std::size_t end = nl ? nl - m : len;
    // An empty line inside becomes a single space: "a\n\nb" is written as "a", " ", "b".
    if (end == at) {
      o.put(" \n", 2);
    } else {
      o.put(m + at, end - at);
      o.put("\n", 1);
    }
    at = end + 1;
  }
  o.put("\n", 1);
}

void write_sol_text(std::FILE* f, const sol_content& c) {
  const KEL* p = c.p;
  // Its destructor writes out the remainder on every return, so the stream has the complete text
  // only after this function ends.
  sol_out o(f);
  put_message(o, c.message);
  if (int n = p->vorn_options[0]) {
    o.line("Options\n%d\n", has_option_real(p) ? n + 2 : n);
    for (int i = 1; i <= n; ++i) o.line("%d\n", p->vorn_options[i]);
    o.line("%d\n%d\n%d\n%d\n", p->orig_con_count, c.ny, p->orig_var_count, c.nx);
    if (has_option_real(p)) o.num_line(p->option_real);
  }
  for (int i = 0; i < c.ny; ++i) o.num_line(c.dual[i]);
  for (int i = 0; i < c.nx; ++i) o.num_line(c.primal[i]);
  if (!c.suffixes) return;
  // Without this flag no suffixes or solve result are written, and the objno line appears only for
  // a nonzero number.
  if (!(p->header_flags & 1)) {
    if (p->obj_no) o.line("objno %d\n", p->obj_no);
    return;
  }
  o.line("objno %d %d\n", p->obj_no, p->solve_result);
  for (int k = 0; k < 4; ++k)
    for (const suf_desc* s = p->suffix_lists[k]; s; s = s->next) {
      if (!sol_has_values(s)) continue;
      // The header needs the count ahead of the entries, so a first pass with an empty callback
      // supplies it.
      int count = sol_each_entry(p, s, [](int, int) {});
      const char* t = s->table;
      o.line("suffix %d %d %d %d %d\n%s\n", s->kind & 0xF, count, (int)std::strlen(s->name) + 1,
             t ? (int)std::strlen(t) + 1 : 0, t ? table_lines(t) : 0, s->name);
      if (t) o.line("%s\n", t);
      // "%.g" parses as precision 0, which float_text takes as the shortest digits that read back
      // as the same double.
      if (s->kind & SUF_REAL)
        sol_each_entry(p, s, [&](int j, int i) { o.line("%d %.g\n", j, s->real_values[i]); });
      else
        sol_each_entry(p, s, [&](int j, int i) { o.int_pair_line(j, s->int_values[i]); });
    }
}

// ---- binary: records of (length, bytes, length) ----

namespace {
// The constructor writes the length and the destructor repeats it, so the enclosing braces decide
// where a record ends. The length must be known beforehand; nothing compares it with the bytes
// put.
struct record {
  sol_out& o;
  int length;
  record(sol_out& o, int length) : o(o), length(length) { o.put_int(length); }
  ~record() { o.put_int(length); }
  void put(const void* b, std::size_t n) { o.put(b, n); }
  void put_int(int v) { o.put_int(v); }
};
}  // namespace

void write_sol_binary(std::FILE* f, const sol_content& c) {
  const KEL* p = c.p;
  sol_out o(f);
  {
    record r(o, 6);
    r.put("binary", 6);
  }
  // An empty message gets no record of its own, because the zero-length record after it marks the
  // end of the message.
  if (std::size_t len = std::strlen(c.message)) {
    record r(o, (int)len);
    r.put(c.message, len);
  }
  { record r(o, 0); }
  if (int n = p->vorn_options[0]) {
    // The length leaves out the trailing real, as the reading side expects.
    record r(o, 4 * n + 27);
    // The 27 is these 7 bytes, 4 for the count and 16 for the four sizes below.
    r.put("Options", 7);
    r.put_int(has_option_real(p) ? n + 2 : n);
    r.put(p->vorn_options + 1, 4 * n);
    int counts[4] = {p->orig_con_count, c.ny, p->orig_var_count, c.nx};
    r.put(counts, sizeof counts);
    if (has_option_real(p)) r.put(&p->option_real, 8);
  }
  {
    // With no values the record is still written, as two zero lengths.
    record r(o, 8 * c.ny);
    r.put(c.dual, 8 * (std::size_t)c.ny);
  }
  {
    record r(o, 8 * c.nx);
    r.put(c.primal, 8 * (std::size_t)c.nx);
  }
  if (!c.suffixes) return;
  if (!(p->header_flags & 1)) {
    if (p->obj_no) {
      record r(o, 4);
      r.put_int(p->obj_no);
    }
    return;
  }
  {
    record r(o, 8);
    r.put_int(p->obj_no);
    r.put_int(p->solve_result);
  }
  for (int k = 0; k < 4; ++k)
    for (const suf_desc* s = p->suffix_lists[k]; s; s = s->next) {
      if (!sol_has_values(s)) continue;
      bool real = s->kind & SUF_REAL;
      int count = sol_each_entry(p, s, [](int, int) {});
      int name_len = (int)std::strlen(s->name) + 1;
      int table_len = s->table ? (int)std::strlen(s->table) + 1 : 0;
      // The 24 is 8 bytes of heading and 16 of head; an entry is a 4-byte index plus 8 or 4 bytes
      // of value. A 3-letter name, no table and two reals give 24 + 4 + 0 + 24 = 52.
      record r(o, 24 + name_len + table_len + count * (real ? 12 : 8));
      r.put("\nSuffix\n", 8);
      int head[4] = {s->kind & 0xF, count, name_len, table_len};
      r.put(head, sizeof head);
      r.put(s->name, name_len);
      r.put(s->table, table_len);
      sol_each_entry(p, s, [&](int j, int i) {
        r.put_int(j);
        if (real)
          r.put(&s->real_values[i], 8);
        else
          r.put_int(s->int_values[i]);
      });
    }
}
