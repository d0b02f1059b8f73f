// String items ("h"): text form "h<n>:<n characters>\n", binary form a
// length item and the raw bytes. Both emit the string instruction.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/expr_state.h"

namespace {
constexpr int max_len = (INT_MAX - 64) / 2;

int emit_string(parse_state* ps, const std::string& s) {
  int n = static_cast<int>(s.size());
  int words = 3 + (n + 4) / 4;
  int slot = new_slots(ps, 1);
  int* w = code_take(ps, words);
  w[0] = ec_string;
  w[1] = slot;
  w[2] = words;
  w[words - 1] = 0;
  std::memcpy(w + 3, s.data(), static_cast<std::size_t>(n) + 1);
  ps->string_bytes += n + 1;
  return slot;
}

// Text form: the line shown by "bad line" is the one being read, as far as
// it was consumed, and its rest.
struct text_line {
  read_state* rs;
  int len = 1;  // line_buf[0] holds the letter

  void keep(int c) {
    if (c == '\n') {
      len = 0;
    } else if (len < static_cast<int>(sizeof rs->line_buf) - 1) {
      rs->line_buf[len++] = static_cast<char>(c);
    }
  }
  // `last` is the offending character.
  [[noreturn]] void bad(int last) {
    if (last >= ' ') {
      keep(last);
      int c;
      while ((c = rd_getc(rs->file)) >= ' ') keep(c);
    }
    rs->line_buf[len] = 0;
    rs->new_line = 1;  // the line is complete in the buffer
    bad_line(rs);
  }
};

[[noreturn]] void premature_end(read_state* rs) {
  fmt_fprint(console_stream(), "Premature end of file in aholread, line %ld of %s\n", rs->line_no,
             rs->problem->file_name);
  kel_throw(rs->problem, 1);
}

int string_text(read_state* rs) {
  std::FILE* f = rs->file;
  text_line tl{rs};
  int c = rd_getc(f);
  if (c < '1' || c > '9') tl.bad(c);
  tl.keep(c);
  int n = c - '0';
  while ((c = rd_getc(f)) != ':') {
    if (c < '0' || c > '9' || n > max_len / 10) tl.bad(c);
    tl.keep(c);
    n = 10 * n + (c - '0');
  }
  tl.keep(c);
  std::string s;
  for (int i = 0; i < n; ++i) {
    if ((c = rd_getc(f)) == EOF) premature_end(rs);
    if (c == '\n') ++rs->line_no;
    tl.keep(c);
    s.push_back(static_cast<char>(c));
  }
  // The newline ends the item's last line; the next letter counts the next.
  c = rd_getc(f);
  if (c == EOF) premature_end(rs);
  if (c != '\n') tl.bad(c);
  return emit_string(pstate(rs), s);
}

int string_binary(read_state* rs) {
  int n;
  if (rs->problem->read_items(rs, "%d", &n) != 1 || n <= 0 || n > max_len) bad_line(rs);
  std::string s;
  char buf[4096];
  for (int left = n; left > 0;) {
    std::size_t want =
        left < static_cast<int>(sizeof buf) ? static_cast<std::size_t>(left) : sizeof buf;
    if (std::fread(buf, 1, want, rs->file) != want) bad_line(rs);
    for (std::size_t i = 0; i < want; ++i) rs->line_no += buf[i] == '\n';
    s.append(buf, want);
    left -= static_cast<int>(want);
  }
  return emit_string(pstate(rs), s);
}
}  // namespace

int expr_read_string(read_state* rs) { return pstate(rs)->read_string(rs); }

void expr_choose_string_reader(parse_state* ps) {
  ps->read_string = ps->k->binary_kind ? string_binary : string_text;
}
