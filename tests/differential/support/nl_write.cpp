/*
 * Writes a problem as text in the AMPL NL format and returns it with the column and row orders
 * used. Columns are sorted into the groups the format expects and nonlinear rows go first; the
 * header counts and all segments are then written in file positions, not problem indices. f.order
 * and f.rows map a file position to a problem index, and pos is the inverse for columns. The
 * header comes before the data it counts, so the Jacobian and gradient are collected before
 * anything is written.
 */
#include "nl_write.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "numtext.h"
#include "reader/support/nl_convert.h"
#include "structure.h"

namespace {

// Looks at both row and column j, so an entry stored on one side of the diagonal counts too.
bool touches(const dense& h, int j) {
  if (h.empty()) return false;
  for (std::size_t k = 0; k < h.size(); ++k)
    if (h[j][k] != 0 || h[k][j] != 0) return true;
  return false;
}

// Expression code for 1/2 x'Hx + constant, variables by file position.
std::string quad_code(const dense& h, double constant, const std::vector<int>& pos) {
  std::vector<std::string> terms;
  const int n = int(h.size());
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      // The coefficient of xi * xj in x'Hx / 2, both triangles merged: the rows (2, 1) and (1, 4)
      // give 1 x0^2 + 1 x0 x1 + 2 x1^2.
      double v = i == j ? h[i][i] / 2 : (h[i][j] + h[j][i]) / 2;
      if (v == 0) continue;
      std::string t = "o2\nn" + num(v) + "\n";
      if (i == j)
        t += "o5\nv" + std::to_string(pos[i]) + "\nn2\n";
      else
        t += "o2\nv" + std::to_string(pos[i]) + "\nv" + std::to_string(pos[j]) + "\n";
      terms.push_back(t);
    }
  if (constant != 0) terms.push_back("n" + num(constant) + "\n");
  if (terms.empty()) return "n0\n";
  if (terms.size() == 1) return terms[0];
  // Operators precede their operands. o0 adds exactly two; o54 is the sum with a count, used from
  // three terms on.
  std::string s = terms.size() == 2 ? "o0\n" : "o54\n" + std::to_string(terms.size()) + "\n";
  for (const auto& t : terms) s += t;
  return s;
}

std::string bound_line(double lo, double up) {
  // Equality is tested first, since equal finite sides would also pass the range test. The leading
  // digit tells the reader how many numbers follow.
  if (lo == up) return "4 " + num(lo);
  if (std::isfinite(lo) && std::isfinite(up)) return "0 " + num(lo) + " " + num(up);
  if (std::isfinite(up)) return "1 " + num(up);
  if (std::isfinite(lo)) return "2 " + num(lo);
  return "3";
}

}  // namespace

nl_file write_nl(const problem& p) {
  const int n = p.n, m = p.m;
  std::vector<char> in_obj(n), in_con(n);
  for (int j = 0; j < n; ++j) {
    in_obj[j] = touches(p.h, j);
    for (const dense& q : p.q) in_con[j] = in_con[j] || touches(q, j);
  }
  bool any_obj = false, any_con = false;
  for (int j = 0; j < n; ++j) any_obj |= bool(in_obj[j]), any_con |= bool(in_con[j]);
  // With both kinds every nonlinear column counts as nonlinear in both: the
  // prefix rule of the column order then holds whichever way it is read.
  // A logical constraint's binary must be a nonlinear integer column to
  // carry its condition.
  std::vector<char> cond = condition_columns(p);
  for (int j = 0; j < n; ++j)
    if (cond[j]) in_con[j] = 1, any_con = true;
  std::vector<char> nonlin(n);
  for (int j = 0; j < n; ++j) nonlin[j] = in_obj[j] || in_con[j];

  nl_file f;
  auto group = [&](auto pred) {
    for (int j = 0; j < n; ++j)
      if (pred(j)) f.order.push_back(j);
  };
  auto binary = [&](int j) { return p.integer[j] && p.lo[j] == 0 && p.up[j] == 1; };
  // The order of these group calls is the column order of the file. Their conditions are disjoint
  // and cover all cases, so a column lands in order exactly once.
  group([&](int j) { return nonlin[j] && !p.integer[j]; });
  group([&](int j) { return nonlin[j] && p.integer[j]; });
  int nlv = 0, nlint = 0;
  for (int j = 0; j < n; ++j) nlv += nonlin[j], nlint += nonlin[j] && p.integer[j];
  group([&](int j) { return !nonlin[j] && !p.integer[j]; });
  group([&](int j) { return !nonlin[j] && binary(j); });
  group([&](int j) { return !nonlin[j] && p.integer[j] && !binary(j); });
  int nbv = 0, niv = 0;
  for (int j = 0; j < n; ++j)
    if (!nonlin[j] && p.integer[j]) (binary(j) ? nbv : niv)++;
  std::vector<int> pos(n);
  // The inverse of order: order = {2, 0, 1} gives pos[2] = 0, pos[0] = 1 and pos[1] = 2.
  for (int k = 0; k < n; ++k) pos[f.order[k]] = k;

  int nlvc = any_con ? nlv : 0, nlvo = any_obj ? nlv : 0, nlvb = any_con && any_obj ? nlv : 0;
  // The nonlinear integer columns are counted in one of three slots: both, constraints alone or
  // objective alone.
  int ib = nlvb ? nlint : 0, ic = any_con && !nlvb ? nlint : 0, io = any_obj && !nlvb ? nlint : 0;
  // Nonlinear rows come first in the file.
  std::vector<char> qrow(m);
  // Tests the entries, so a row whose matrix is all zeros counts as linear.
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) qrow[i] = qrow[i] || touches(p.q[i], j);
  for (int i = 0; i < m; ++i)
    if (qrow[i]) f.rows.push_back(i);
  for (int i = 0; i < m; ++i)
    if (!qrow[i]) f.rows.push_back(i);
  int nlc = 0, ranges = 0, eqns = 0;
  for (int i = 0; i < m; ++i) {
    nlc += qrow[i];
    if (p.rlo[i] == p.rup[i])
      ++eqns;
    else if (std::isfinite(p.rlo[i]) && std::isfinite(p.rup[i]))
      ++ranges;
  }

  // Jacobian and gradient: every column a row or the objective mentions.
  std::vector<std::vector<std::pair<int, double>>> jac(m);
  std::vector<long> colcount(n, 0);
  long nzc = 0;
  for (int r = 0; r < m; ++r) {
    int i = f.rows[r];
    for (int k = 0; k < n; ++k) {
      int j = f.order[k];
      // A column that appears just in the quadratic part still gets an entry, with linear
      // coefficient 0. The counts in colcount and nzc must match the J lines written below.
      if (p.a[i][j] != 0 || (qrow[i] && touches(p.q[i], j))) {
        jac[r].push_back({k, p.a[i][j]});
        ++colcount[k];
        ++nzc;
      }
    }
  }
  std::vector<std::pair<int, double>> grad;
  for (int k = 0; k < n; ++k) {
    int j = f.order[k];
    if (p.c[j] != 0 || in_obj[j]) grad.push_back({k, p.c[j]});
  }

  std::ostringstream o;
  // The header is ten lines long, and a reader relies on its counts to parse the segments, so a
  // change to a segment has to be matched here.
  o << "g3 1 1 0\n " << n << ' ' << m << " 1 " << ranges << ' ' << eqns << ' ' << p.logic.size()
    << "\n " << nlc << ' ' << (any_obj ? 1 : 0) << "\n 0 0\n " << nlvc << ' ' << nlvo << ' ' << nlvb
    << "\n 0 0 0 1\n " << nbv << ' ' << niv << ' ' << ib << ' ' << ic << ' ' << io << "\n " << nzc
    << ' ' << grad.size() << "\n 0 0\n 0 0 0 0 0\n";
  for (int r = 0; r < m; ++r) {
    o << 'C' << r << '\n';
    if (!qrow[f.rows[r]])
      o << "n0\n";
    else
      o << quad_code(p.q[f.rows[r]], 0, pos);
  }
  o << "O0 " << (p.maximize ? 1 : 0) << '\n';
  // The constant c0 travels in the objective's expression, since the G segment holds linear
  // coefficients alone.
  if (!any_obj)
    o << 'n' << num(p.c0) << '\n';
  else
    o << quad_code(p.h, p.c0, pos);
  for (std::size_t k = 0; k < p.logic.size(); ++k)
    o << 'L' << k << '\n' << logical_code(p, int(k), pos);
  if (m > 0) {
    o << "r\n";
    for (int i : f.rows) o << bound_line(p.rlo[i], p.rup[i]) << '\n';
  }
  o << "b\n";
  for (int k = 0; k < n; ++k) o << bound_line(p.lo[f.order[k]], p.up[f.order[k]]) << '\n';
  if (m > 0) {
    o << 'k' << n - 1 << '\n';
    long sum = 0;
    for (int k = 0; k + 1 < n; ++k) o << (sum += colcount[k]) << '\n';
  }
  for (int r = 0; r < m; ++r) {
    if (jac[r].empty()) continue;
    o << 'J' << r << ' ' << jac[r].size() << '\n';
    for (auto& [k, v] : jac[r]) o << k << ' ' << num(v) << '\n';
  }
  if (!grad.empty()) {
    o << "G0 " << grad.size() << '\n';
    for (auto& [k, v] : grad) o << k << ' ' << num(v) << '\n';
  }
  o << set_suffixes(p, pos);
  int lazy = int(std::count(p.lazy.begin(), p.lazy.end(), 1));
  if (lazy > 0) {
    o << "S1 " << lazy << " lazy\n";
    // Suffix kind 1 refers to constraints, and the index is the file row r, so the flag is looked
    // up through f.rows.
    for (int r = 0; r < m; ++r)
      if (p.lazy[f.rows[r]]) o << r << " 1\n";
  }
  f.text = o.str();
  return f;
}

// Converts text from write_nl using the first entry of binary_forms, so both encodings come from
// the same writer.
std::string nl_binary(const std::string& text) { return text_to_binary(text, binary_forms[0]); }
