// Generated problems for the whole-run benchmark, each written twice: as a
// problem file in the text encoding and as a fixed-format MPS file, so that
// the driver and another solver's command-line program solve the same model.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/nl_writer.h"

namespace bench {

// A linear or mixed-integer model, column-wise, minimized.
struct lp_model {
  std::string name;
  int rows = 0, cols = 0;
  std::vector<double> obj, lb, ub;     // per column
  std::vector<char> integer;           // per column: 1 for a binary or integer column
  std::vector<double> row_lo, row_hi;  // per row; +-HUGE_VAL for none
  std::vector<std::vector<std::pair<int, double>>> col;  // (row, value), rows increasing
};

// Supplies s_i (rows 0..S-1, at most) to demands d_j (rows S.., at least) over
// every pair: 2·S·D nonzeros.
inline lp_model transport(int S, int D, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> cost(1, 100), supply(100, 200);
  lp_model m;
  m.name = "transport";
  m.rows = S + D;
  m.cols = S * D;
  double total = 0;
  for (int i = 0; i < S; ++i) {
    double s = supply(rng);
    total += s;
    m.row_lo.push_back(-HUGE_VAL);
    m.row_hi.push_back(s);
  }
  for (int j = 0; j < D; ++j) {
    m.row_lo.push_back(0.9 * total / D);
    m.row_hi.push_back(HUGE_VAL);
  }
  for (int i = 0; i < S; ++i)
    for (int j = 0; j < D; ++j) {
      m.obj.push_back(cost(rng));
      m.lb.push_back(0);
      m.ub.push_back(HUGE_VAL);
      m.integer.push_back(0);
      m.col.push_back({{i, 1.0}, {S + j, 1.0}});
    }
  return m;
}

// Capacitated facility location: F facilities, C customers; flows x_ij
// (continuous, first) and opening decisions y_i (binary, last, as the
// problem file orders integer columns).
inline lp_model facility(int F, int C, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> ship(1, 50), fixed(300, 600), demand(5, 35);
  lp_model m;
  m.name = "facility";
  m.rows = C + F + F * C;
  m.cols = F * C + F;
  std::vector<int> d(C);
  double total = 0;
  for (int j = 0; j < C; ++j) total += d[j] = demand(rng);
  for (int j = 0; j < C; ++j) m.row_lo.push_back(d[j]), m.row_hi.push_back(d[j]);
  for (int i = 0; i < F; ++i) m.row_lo.push_back(-HUGE_VAL), m.row_hi.push_back(0);
  // x_ij <= d_j y_i: the strong linking rows.
  for (int k = 0; k < F * C; ++k) m.row_lo.push_back(-HUGE_VAL), m.row_hi.push_back(0);
  double cap = 3.0 * total / F;
  for (int i = 0; i < F; ++i)
    for (int j = 0; j < C; ++j) {
      m.obj.push_back(ship(rng));
      m.lb.push_back(0);
      m.ub.push_back(HUGE_VAL);
      m.integer.push_back(0);
      m.col.push_back({{j, 1.0}, {C + i, 1.0}, {C + F + i * C + j, 1.0}});
    }
  for (int i = 0; i < F; ++i) {
    m.obj.push_back(fixed(rng));
    m.lb.push_back(0);
    m.ub.push_back(1);
    m.integer.push_back(1);
    std::vector<std::pair<int, double>> c = {{C + i, -cap}};
    for (int j = 0; j < C; ++j) c.push_back({C + F + i * C + j, -double(d[j])});
    m.col.push_back(c);
  }
  return m;
}

class text_out {
 public:
  explicit text_out(const std::string& path) : f_(std::fopen(path.c_str(), "w")) {}
  ~text_out() {
    if (f_) std::fclose(f_);
  }
  text_out& s(const char* t) {
    std::fputs(t, f_);
    return *this;
  }
  text_out& n(double v) {
    char buf[32];
    std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
    return *this;
  }
  text_out& i(long v) {
    char buf[24];
    std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
    return *this;
  }
  // Fixed MPS field: left-aligned text padded to width.
  text_out& pad(const std::string& t, std::size_t width) {
    std::fputs(t.c_str(), f_);
    for (std::size_t k = t.size(); k < width; ++k) std::fputc(' ', f_);
    return *this;
  }
  bool ok() const { return f_ != nullptr; }

 private:
  std::FILE* f_;
};

// stub.nl (column order: continuous, then integer); binary in native byte
// order, as a modeling system on the same machine writes it.
inline void write_nl(const lp_model& m, const std::string& stub, bool binary = false) {
  nl_out o(stub + ".nl", binary);
  long nz = 0, nint = 0, ngrad = 0;
  for (const auto& c : m.col) nz += long(c.size());
  for (char b : m.integer) nint += b;
  for (double c : m.obj) ngrad += c != 0;
  char head[256];
  std::snprintf(head, sizeof head,
                "%c3 1 1 0\n %d %d 1 0 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n %ld 0 0 0 0\n %ld %ld\n "
                "0 0\n 0 0 0 0 0\n",
                binary ? 'b' : 'g', m.cols, m.rows, nint, nz, ngrad);
  o.header(head);
  for (int r = 0; r < m.rows; ++r) o.key('C').i(r).end().key('n').n(0).end();
  o.key('O').i(0).i(0).end().key('n').n(0).end().key('r').end();
  for (int r = 0; r < m.rows; ++r) bound_line(o, m.row_lo[r], m.row_hi[r]);
  o.key('b').end();
  for (int j = 0; j < m.cols; ++j) bound_line(o, m.lb[j], m.ub[j]);
  o.key('k').i(m.cols - 1).end();
  long run = 0;
  for (int j = 0; j + 1 < m.cols; ++j) o.i(run += long(m.col[j].size())).end();
  std::vector<std::vector<std::pair<int, double>>> rows(m.rows);
  for (int j = 0; j < m.cols; ++j)
    for (auto [r, v] : m.col[j]) rows[r].push_back({j, v});
  for (int r = 0; r < m.rows; ++r) {
    if (rows[r].empty()) continue;
    o.key('J').i(r).i(long(rows[r].size())).end();
    for (auto [j, v] : rows[r]) o.i(j).n(v).end();
  }
  o.key('G').i(0).i(ngrad).end();
  for (int j = 0; j < m.cols; ++j)
    if (m.obj[j] != 0) o.i(j).n(m.obj[j]).end();
}

inline std::string mps_name(char kind, int k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%07d", kind, k);
  return buf;
}

// The same model as fixed-format MPS.
inline void write_mps(const lp_model& m, const std::string& path) {
  text_out o(path);
  o.s("NAME          ").s(m.name.c_str()).s("\nROWS\n N  OBJ\n");
  for (int r = 0; r < m.rows; ++r) {
    const char* t = m.row_lo[r] == m.row_hi[r] ? " E  " : m.row_hi[r] == HUGE_VAL ? " G  " : " L  ";
    o.s(t).s(mps_name('R', r).c_str()).s("\n");
  }
  o.s("COLUMNS\n");
  bool in_int = false;
  for (int j = 0; j < m.cols; ++j) {
    if (m.integer[j] != in_int) {
      o.s("    ")
          .pad("MARKER", 10)
          .pad("'MARKER'", 25)
          .s(m.integer[j] ? "'INTORG'\n" : "'INTEND'\n");
      in_int = m.integer[j];
    }
    std::string c = mps_name('C', j);
    if (m.obj[j] != 0) o.s("    ").pad(c, 10).pad("OBJ", 10).n(m.obj[j]).s("\n");
    for (auto [r, v] : m.col[j]) o.s("    ").pad(c, 10).pad(mps_name('R', r), 10).n(v).s("\n");
  }
  if (in_int) o.s("    ").pad("MARKER", 10).pad("'MARKER'", 25).s("'INTEND'\n");
  o.s("RHS\n");
  for (int r = 0; r < m.rows; ++r) {
    double v = m.row_hi[r] == HUGE_VAL ? m.row_lo[r] : m.row_hi[r];
    if (v != 0) o.s("    ").pad("RHS", 10).pad(mps_name('R', r), 10).n(v).s("\n");
  }
  o.s("BOUNDS\n");
  for (int j = 0; j < m.cols; ++j) {
    std::string c = mps_name('C', j);
    if (m.integer[j] && m.lb[j] == 0 && m.ub[j] == 1) {
      o.s(" BV ").pad("BND", 10).s(c.c_str()).s("\n");
      continue;
    }
    if (m.lb[j] != 0) o.s(" LO ").pad("BND", 10).pad(c, 10).n(m.lb[j]).s("\n");
    if (m.ub[j] != HUGE_VAL) o.s(" UP ").pad("BND", 10).pad(c, 10).n(m.ub[j]).s("\n");
  }
  o.s("ENDATA\n");
}

}  // namespace bench
