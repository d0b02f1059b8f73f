/*
 * Turns a set of dimensions and a segment body into a problem file, loads it with load_problem,
 * here or in a forked child, and renders the resulting expression code as text. The listing
 * replaces addresses by line numbers, so code from separate loads can be compared as strings. The
 * comparison of encodings rests on this: the text file's rendering is the reference for each
 * binary form.
 */
#include "reader/support/expr_harness.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>

#include "reader/support/load.h"
#include "solvers/reader/expr.h"

namespace {

// to_chars without a precision writes the shortest digits that read back as the same double, so
// different finite values never print alike.
std::string num(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string expr_file(const expr_dims& d, const std::string& body) {
  auto line = [](std::initializer_list<long> v) {
    std::string l;
    for (long x : v) l += " " + std::to_string(x);
    return l + "\n";
  };
  // This line and the nine below make a ten-line header. All m constraints and no objectives are
  // declared nonlinear.
  std::string t = "g3 1 1 0\n";
  t += line({d.n, d.m, d.no, 0, 0, d.lcon});
  t += line({d.m, d.no, 0, 0, 0, 0});
  t += line({0, 0});
  t += line({d.n, d.n});
  t += line({0, static_cast<long>(d.funcs.size()), 0, 1});
  t += line({0, 0});
  t += line({0, 0});
  t += line({0, 0});
  t += line({d.cexp_both, d.cexp_con, d.cexp_obj, d.cexp1_con, d.cexp1_obj});
  // The number after "F" is the function's position in d.funcs.
  for (std::size_t i = 0; i < d.funcs.size(); ++i)
    t += "F" + std::to_string(i) + " " + std::to_string(d.funcs[i]->type) + " " +
         std::to_string(d.funcs[i]->nargs) + " " + d.funcs[i]->name + "\n";
  return t + body;
}

KEL* expr_load(const expr_dims& d, const std::string& body, const binary_form* form) {
  std::string text = expr_file(d, body);
  std::string dir = fresh_dir();
  write_file(dir, "expr.nl", form ? text_to_binary(text, *form) : text);
  load_options o;
  o.funcs = d.funcs;
  o.want_derivs = d.derivs;
  return load_problem(dir + "/expr", o);
}

child_result expr_fail(const expr_dims& d, const std::string& body, const binary_form* form) {
  std::string text = expr_file(d, body);
  std::string dir = fresh_dir();
  write_file(dir, "expr.nl", form ? text_to_binary(text, *form) : text);
  // The file is written before the fork, so the child does nothing but load it.
  child_result f = run_child([&] {
    load_options o;
    o.funcs = d.funcs;
    o.want_derivs = d.derivs;
    load_problem(dir + "/expr", o);
  });
  // The directory differs on each call; cutting it and its slash leaves messages that can be
  // compared with fixed text.
  for (std::size_t p; (p = f.output.find(dir + "/")) != std::string::npos;)
    f.output.erase(p, dir.size() + 1);
  return f;
}

// Works in two passes, because a jump may point forward to an instruction that has no line number
// yet. The first pass leaves an empty word for each address, the second fills it in.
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
    // The index is taken before the empty word is appended, so it is that word's own position.
    l.addrs.emplace_back(l.words.size(), expr_addr(p));
    l.words.emplace_back();
  };
  // Only null or not null is shown, since the address itself would differ between loads.
  auto ptr = [](line& l, const int* p) { l.words.push_back(expr_addr(p) ? "d" : "-"); };
  auto dbl = [](line& l, const int* p) {
    double x;
    std::memcpy(&x, p, sizeof x);
    l.words.push_back(num(x));
  };
  // The bound ends the walk if continuations form a loop and no return is ever met.
  for (int guard = 0; guard < 10000000; ++guard) {
    line l{w, {}, {}};
    int c = w[0];
    if (c == ec_cont) {
      l.words = {"cont", "120"};
      lines.push_back(l);
      // The code goes on in another place, so the walk follows the address instead of stepping
      // over it.
      w = static_cast<const int*>(expr_addr(w + 1));
      continue;
    }
    // These are single words, stepped over by one before expr_insn_words is asked for a length.
    if (c == ec_cont_al || c == ec_jump_al || (c >= ec_min_t_al && c <= ec_plterm_t_al)) {
      l.words = {c == ec_cont_al ? "cont" : "al", std::to_string(c)};
      lines.push_back(l);
      ++w;
      continue;
    }
    int n = expr_insn_words(k, w);
    switch (c) {
      case ec_jump:
        plain(l, w, 0, 1), addr(l, w + 1);
        break;
      case ec_or:
      case ec_and:
        plain(l, w, 0, 3), addr(l, w + 3);
        break;
      case ec_if:
      case ec_if_t:
      case ec_implies:
        plain(l, w, 0, 5);
        // An address takes two words: the five start at words 5, 7, 9, 11 and 13, which puts the
        // derivative pointers at 15 and 17.
        for (int i = 0; i < 5; ++i) addr(l, w + 5 + 2 * i);
        if (c == ec_if_t) ptr(l, w + 15), ptr(l, w + 17);
        break;
      case ec_plterm:
      case ec_plterm_t:
        plain(l, w, 0, 5);
        for (int i = 5; i < n; i += 2) dbl(l, w + i);
        break;
      case ec_pow_cbase:
        plain(l, w, 0, 4), dbl(l, w + 4), dbl(l, w + 6);
        break;
      case ec_dim_t:
        plain(l, w, 0, 4), ptr(l, w + 4);
        break;
      case ec_min_t:
      case ec_max_t:
        // w[2] counts the operands, and the pointers follow the operand words. With two operands,
        // words 0 to 4 are plain and the pointers start at 5 and 7.
        plain(l, w, 0, 3 + w[2]);
        for (int i = 0; i < w[2]; ++i) ptr(l, w + 3 + w[2] + 2 * i);
        break;
      case ec_string:
        plain(l, w, 0, 3);
        l.words.push_back("\"" + std::string(reinterpret_cast<const char*>(w + 3)) + "\"");
        break;
      default:
        plain(l, w, 0, n);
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
      // "@?" means that the address is not the start of a listed instruction.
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

std::string expr_all(const KEL* k) {
  std::string s;
  auto rows = [&](const char* name, auto* recs, int n) {
    for (int i = 0; i < n; ++i)
      s += std::string(name) + std::to_string(i) + ": " + expr_list(k, recs[i].code) + "\n";
  };
  rows("con", k->con_expr, k->con_count);
  rows("lcon", k->lcon_expr, k->lcon_count);
  rows("obj", k->obj_expr, k->obj_count);
  rows("defvar", k->defvar, k->cexp_count);
  rows("defvar1", k->defvar1, k->cexp1_count);
  s += "constants:";
  // const_bytes is a size in bytes: 24 gives three constants.
  for (std::int64_t i = 0; i < k->const_bytes / 8; ++i) s += " " + num(k->constants[i]);
  s += "\nsizes: " + std::to_string(k->slot_bytes) + " " + std::to_string(k->dslot_bytes) + " " +
       std::to_string(k->prop_count) + " " + std::to_string(k->string_bytes) + "\n";
  return s;
}

void expect_same_in_binary(const expr_dims& d, const std::string& body) {
  const std::string text = expr_all(expr_load(d, body));
  for (const binary_form& f : binary_forms)
    EXPECT_EQ(expr_all(expr_load(d, body, &f)), text) << f.name;
}

std::string binary_message(const std::string& m) {
  if (m.rfind("bad line", 0) != 0) return m;
  std::size_t p = m.find(": ");
  return p == std::string::npos ? m : m.substr(0, p) + "\n";
}
