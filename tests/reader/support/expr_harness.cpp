#include "reader/support/expr_harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "solvers/output/fmt.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/items.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/line_reader.h"
#include "solvers/reader/mem.h"

namespace {

// Text items for "%d", "%ld", "%hd" and "%lf", one line per call: a stand-in
// until the item readers land.
int text_items(read_state* rs, const char* fmt, ...) {
  bool after_letter = !rs->new_line;
  char* s = read_line(rs);
  if (!s) return 0;
  s += after_letter;
  std::va_list ap;
  va_start(ap, fmt);
  int n = 0;
  for (const char* f = fmt; *f;) {
    while (*f == ' ') ++f;
    if (*f != '%') break;
    ++f;
    bool real = false;
    if (*f == 'l' || *f == 'h') ++f;
    if (*f == 'f') real = true;
    ++f;
    while (*s == ' ') ++s;
    if (real) {
      char* end;
      double v = std::strtod(s, &end);
      if (end == s) break;
      *va_arg(ap, double*) = v;
      s = end;
    } else {
      const char* p = s;
      bool neg = *p == '-';
      if (neg) ++p;
      if (*p < '0' || *p > '9') break;
      long long v = 0;
      while (*p >= '0' && *p <= '9') v = 10 * v + (*p++ - '0');
      *va_arg(ap, int*) = static_cast<int>(neg ? -v : v);
      s = const_cast<char*>(p);
    }
    ++n;
  }
  va_end(ap);
  return n;
}

void read_segments(read_state* rs) {
  KEL* k = rs->problem;
  rs->eof_ok = 1;
  for (;;) {
    ++rs->line_no;
    rs->new_line = 0;
    int c = std::getc(rs->file);
    if (c == EOF) break;
    rs->line_buf[0] = static_cast<char>(c);
    rs->eof_ok = 0;
    int i = 0, a = 0, b = 0;
    switch (c) {
      case 'C':
        if (k->read_items(rs, "%d", &i) != 1 || i < 0 || i >= k->con_count) bad_line(rs);
        expr_read_con(rs, i);
        break;
      case 'L':
        if (k->read_items(rs, "%d", &i) != 1 || i < 0 || i >= k->lcon_count) bad_line(rs);
        expr_read_lcon(rs, i);
        break;
      case 'O':
        if (k->read_items(rs, "%d %d", &i, &a) != 2 || i < 0 || i >= k->obj_count) bad_line(rs);
        k->obj_sense[i] = static_cast<unsigned char>(a);
        expr_read_obj(rs, i);
        break;
      case 'V':
        if (k->read_items(rs, "%d %d %d", &i, &a, &b) != 3 || i < k->var_count ||
            i >= k->var_total)
          bad_line(rs);
        expr_read_defvar(rs, i, a, b);
        break;
      default: bad_line(rs);
    }
    rs->eof_ok = 1;
  }
}

std::string num(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

}  // namespace

KEL* expr_load(const expr_dims& d, const std::string& body) {
  KEL* k = KEL_alloc();
  k->var_count = k->orig_var_count = k->var_count_named = k->var_total_base = d.n;
  k->con_count = k->orig_con_count = k->con_count_named = d.m;
  k->obj_count = d.no;
  k->lcon_count = d.lcon;
  k->cexp_both_count = d.cexp_both;
  k->cexp_con_count = d.cexp_con;
  k->cexp_obj_count = d.cexp_obj;
  k->cexp1_con_count = d.cexp1_con;
  k->cexp1_obj_count = d.cexp1_obj;
  k->cexp_bc_count = d.cexp_both + d.cexp_con;
  k->cexp_count = d.cexp_both + d.cexp_con + d.cexp_obj;
  k->cexp1_count = d.cexp1_con + d.cexp1_obj;
  k->var_total = d.n + k->cexp_count + k->cexp1_count;
  k->func_count = static_cast<int>(d.funcs.size());
  k->func_table = static_cast<func_rec**>(mem_zalloc(k, sizeof(func_rec*) * d.funcs.size()));
  for (std::size_t i = 0; i < d.funcs.size(); ++i) k->func_table[i] = d.funcs[i];
  k->read_items = text_items;
  k->opcode_format = "%d";
  k->want_derivs = d.derivs;
  k->file_name = const_cast<char*>("expr.nl");
  k->obj_constant = static_cast<double*>(mem_zalloc(k, sizeof(double) * d.no));
  k->obj_sense = static_cast<unsigned char*>(mem_zalloc(k, d.no));

  std::FILE* f = std::tmpfile();
  std::fwrite(body.data(), 1, body.size(), f);
  std::rewind(f);
  read_state rs{};
  rs.problem = k;
  rs.file = f;
  rs.line_no = 10;
  rs.new_line = 1;
  expr_setup(&rs);
  read_segments(&rs);
  expr_finish(&rs);
  std::fclose(f);
  return k;
}

expr_failure expr_fail(const expr_dims& d, const std::string& body) {
  return expr_child([&] { expr_load(d, body); });
}

expr_failure expr_child(const std::function<void()>& body) {
  std::fflush(nullptr);
  int fd[2];
  if (pipe(fd) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    dup2(fd[1], 1);
    dup2(fd[1], 2);
    close(fd[1]);
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  close(fd[1]);
  expr_failure r{-1, {}};
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) r.output.append(buf, n);
  close(fd[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

std::vector<std::string> expr_listing(const KEL* k, const int* code) {
  struct line {
    const int* at;
    std::vector<std::string> words;
    std::vector<std::pair<std::size_t, const void*>> addrs;  // word index, target
  };
  std::vector<line> lines;
  const int* w = code;
  auto plain = [](line& l, const int* p, int from, int to) {
    for (int i = from; i < to; ++i) l.words.push_back(std::to_string(p[i]));
  };
  auto addr = [](line& l, const int* p) {
    l.addrs.emplace_back(l.words.size(), expr_addr(p));
    l.words.emplace_back();
  };
  auto ptr = [](line& l, const int* p) { l.words.push_back(expr_addr(p) ? "d" : "-"); };
  auto dbl = [](line& l, const int* p) {
    double x;
    std::memcpy(&x, p, sizeof x);
    l.words.push_back(num(x));
  };
  for (int guard = 0; guard < 100000; ++guard) {
    line l{w, {}, {}};
    int c = w[0];
    if (c == ec_cont) {
      l.words = {"cont", "120"};
      lines.push_back(l);
      w = static_cast<const int*>(expr_addr(w + 1));
      continue;
    }
    if (c == ec_cont_al || c == ec_jump_al || (c >= ec_min_t_al && c <= ec_plterm_t_al)) {
      l.words = {c == ec_cont_al ? "cont" : "al", std::to_string(c)};
      lines.push_back(l);
      ++w;
      continue;
    }
    int n = expr_insn_words(k, w);
    switch (c) {
      case ec_jump: plain(l, w, 0, 1), addr(l, w + 1); break;
      case ec_or:
      case ec_and: plain(l, w, 0, 3), addr(l, w + 3); break;
      case ec_if:
      case ec_if_t:
      case ec_implies:
        plain(l, w, 0, 5);
        for (int i = 0; i < 5; ++i) addr(l, w + 5 + 2 * i);
        if (c == ec_if_t) ptr(l, w + 15), ptr(l, w + 17);
        break;
      case ec_plterm:
      case ec_plterm_t:
        plain(l, w, 0, 5);
        for (int i = 5; i < n; i += 2) dbl(l, w + i);
        break;
      case ec_pow_cbase: plain(l, w, 0, 4), dbl(l, w + 4), dbl(l, w + 6); break;
      case ec_dim_t: plain(l, w, 0, 4), ptr(l, w + 4); break;
      case ec_min_t:
      case ec_max_t:
        plain(l, w, 0, 3 + w[2]);
        for (int i = 0; i < w[2]; ++i) ptr(l, w + 3 + w[2] + 2 * i);
        break;
      case ec_string:
        plain(l, w, 0, 3);
        l.words.push_back("\"" + std::string(reinterpret_cast<const char*>(w + 3)) + "\"");
        break;
      default: plain(l, w, 0, n);
    }
    lines.push_back(l);
    if (c == ec_return) break;
    w += n;
  }
  std::map<const int*, std::size_t> index;
  for (std::size_t i = 0; i < lines.size(); ++i) index.emplace(lines[i].at, i);
  std::vector<std::string> out;
  for (auto& l : lines) {
    for (auto [i, target] : l.addrs) {
      auto it = index.find(static_cast<const int*>(target));
      l.words[i] = it == index.end() ? "@?" : "@" + std::to_string(it->second);
    }
    std::string s;
    for (const auto& word : l.words) s += (s.empty() ? "" : " ") + word;
    out.push_back(s);
  }
  return out;
}

std::string expr_list(const KEL* k, const int* code) {
  std::string s;
  for (const auto& l : expr_listing(k, code)) s += (s.empty() ? "" : " | ") + l;
  return s;
}
