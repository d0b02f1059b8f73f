// Text and binary forms of the solution file.
#include "solvers/output/sol_forms.h"

#include <cstring>

#include "solvers/output/fmt.h"

int sol_kind_count(const KEL* p, int k) {
  switch (k) {
    case SUF_VAR: return p->var_count;
    case SUF_CON: return p->con_count;
    case SUF_OBJ: return p->obj_count;
    default: return p->prob_count;
  }
}

static bool has_option_real(const KEL* p) { return p->vorn_options[2] == 3; }

static int table_lines(const char* t) {
  int n = 1;
  for (; *t; ++t) n += *t == '\n';
  return n;
}

// ---- text ----

static void put_num(std::FILE* f, double v) {
  char buf[32];
  num_to_text(buf, v, 0);
  fmt_fprint(f, "%s\n", buf);
}

// No empty line may occur inside the message: the first one ends it.
static void put_message(std::FILE* f, const char* m) {
  std::size_t len = std::strlen(m);
  while (len && m[len - 1] == '\n') --len;
  std::size_t at = 0;
  while (at < len) {
    const char* nl = static_cast<const char*>(std::memchr(m + at, '\n', len - at));
    std::size_t end = nl ? nl - m : len;
    if (end == at)
      fmt_fprint(f, " \n");
    else
      fmt_fprint(f, "%.*s\n", (int)(end - at), m + at);
    at = end + 1;
  }
  fmt_fprint(f, "\n");
}

void write_sol_text(std::FILE* f, const sol_content& c) {
  const KEL* p = c.p;
  put_message(f, c.message);
  if (int n = p->vorn_options[0]) {
    fmt_fprint(f, "Options\n%d\n", has_option_real(p) ? n + 2 : n);
    for (int i = 1; i <= n; ++i) fmt_fprint(f, "%d\n", p->vorn_options[i]);
    fmt_fprint(f, "%d\n%d\n%d\n%d\n", p->orig_con_count, c.ny, p->orig_var_count, c.nx);
    if (has_option_real(p)) put_num(f, p->option_real);
  }
  for (int i = 0; i < c.ny; ++i) put_num(f, c.dual[i]);
  for (int i = 0; i < c.nx; ++i) put_num(f, c.primal[i]);
  if (!c.suffixes) return;
  if (!(p->header_flags & 1)) {
    if (p->obj_no) fmt_fprint(f, "objno %d\n", p->obj_no);
    return;
  }
  fmt_fprint(f, "objno %d %d\n", p->obj_no, p->solve_result);
  for (int k = 0; k < 4; ++k)
    for (const suf_desc* s = p->suffix_lists[k]; s; s = s->next) {
      if (!sol_has_values(s)) continue;
      int count = sol_each_entry(p, s, [](int, int) {});
      const char* t = s->table;
      fmt_fprint(f, "suffix %d %d %d %d %d\n%s\n", s->kind & 0xF, count,
                 (int)std::strlen(s->name) + 1, t ? (int)std::strlen(t) + 1 : 0,
                 t ? table_lines(t) : 0, s->name);
      if (t) fmt_fprint(f, "%s\n", t);
      if (s->kind & SUF_REAL)
        sol_each_entry(p, s, [&](int j, int i) { fmt_fprint(f, "%d %.g\n", j, s->real_values[i]); });
      else
        sol_each_entry(p, s, [&](int j, int i) { fmt_fprint(f, "%d %d\n", j, s->int_values[i]); });
    }
}

// ---- binary: records of (length, bytes, length) ----

namespace {
struct record {
  std::FILE* f;
  int length;
  record(std::FILE* f, int length) : f(f), length(length) { put(&length, 4); }
  ~record() { put(&length, 4); }
  void put(const void* b, std::size_t n) { if (n) std::fwrite(b, 1, n, f); }
  void put_int(int v) { put(&v, 4); }
};
}  // namespace

void write_sol_binary(std::FILE* f, const sol_content& c) {
  const KEL* p = c.p;
  { record r(f, 6); r.put("binary", 6); }
  if (std::size_t len = std::strlen(c.message)) { record r(f, (int)len); r.put(c.message, len); }
  { record r(f, 0); }
  if (int n = p->vorn_options[0]) {
    // The length leaves out the trailing real, as the reading side expects.
    record r(f, 4 * n + 27);
    r.put("Options", 7);
    r.put_int(has_option_real(p) ? n + 2 : n);
    r.put(p->vorn_options + 1, 4 * n);
    int counts[4] = {p->orig_con_count, c.ny, p->orig_var_count, c.nx};
    r.put(counts, sizeof counts);
    if (has_option_real(p)) r.put(&p->option_real, 8);
  }
  { record r(f, 8 * c.ny); r.put(c.dual, 8 * (std::size_t)c.ny); }
  { record r(f, 8 * c.nx); r.put(c.primal, 8 * (std::size_t)c.nx); }
  if (!c.suffixes) return;
  if (!(p->header_flags & 1)) {
    if (p->obj_no) { record r(f, 4); r.put_int(p->obj_no); }
    return;
  }
  { record r(f, 8); r.put_int(p->obj_no); r.put_int(p->solve_result); }
  for (int k = 0; k < 4; ++k)
    for (const suf_desc* s = p->suffix_lists[k]; s; s = s->next) {
      if (!sol_has_values(s)) continue;
      bool real = s->kind & SUF_REAL;
      int count = sol_each_entry(p, s, [](int, int) {});
      int name_len = (int)std::strlen(s->name) + 1;
      int table_len = s->table ? (int)std::strlen(s->table) + 1 : 0;
      record r(f, 24 + name_len + table_len + count * (real ? 12 : 8));
      r.put("\nSuffix\n", 8);
      int head[4] = {s->kind & 0xF, count, name_len, table_len};
      r.put(head, sizeof head);
      r.put(s->name, name_len);
      r.put(s->table, table_len);
      sol_each_entry(p, s, [&](int j, int i) {
        r.put_int(j);
        if (real) r.put(&s->real_values[i], 8);
        else r.put_int(s->int_values[i]);
      });
    }
}
