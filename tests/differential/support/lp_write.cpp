/*
 * Writes a problem as LP-format text in one of four kinds. Objective, rows, bounds and integer
 * section are emitted in that order, and the kind decides what is zeroed, dropped or replaced. For
 * the ray kind the finite sides become 0 and quadratic forms turn into linear equations, so the
 * result is a plain LP over directions.
 */
#include "lp_write.h"

#include <cmath>
#include <sstream>

#include "numtext.h"

namespace {

std::string var(int j) { return "x" + std::to_string(j); }

// "+ 3 x0 - 2 x1"; "0 x0" when nothing is left.
std::string linear(const std::vector<double>& a, bool all) {
  std::string s;
  for (std::size_t j = 0; j < a.size(); ++j) {
    if (a[j] == 0 && !all) continue;
    // Sign and magnitude are written apart: {3, 0, -2} gives " + 3 x0 - 2 x2" when all is false.
    s += a[j] < 0 || std::signbit(a[j]) ? " - " : " + ";
    s += num(std::fabs(a[j])) + " " + var(int(j));
  }
  if (s.empty()) s = " 0 x0";
  return s;
}

// Writes H d = 0, one equation per nonzero row. For a semidefinite H this is the same as d'Hd = 0,
// so flatness can be stated linearly.
void quad_rows(std::ostringstream& o, const dense& h, const std::string& name) {
  if (h.empty()) return;
  for (std::size_t i = 0; i < h.size(); ++i) {
    bool any = false;
    for (double v : h[i]) any = any || v != 0;
    if (any) o << ' ' << name << i << ':' << linear(h[i], false) << " = 0\n";
  }
}

}  // namespace

std::string write_lp(const problem& p, lp_kind kind) {
  std::ostringstream o;
  const bool ray = kind == lp_kind::ray;
  o << (p.maximize ? "Maximize\n" : "Minimize\n");
  std::vector<double> c = p.c;
  if (kind == lp_kind::phase1)
    for (double& v : c) v = 0;
  o << " obj:" << linear(c, true) << "\n";
  o << "Subject To\n";
  int rows = 0;
  for (int i = 0; i < p.m; ++i) {
    std::string body = linear(p.a[i], false);
    double lo = p.rlo[i], up = p.rup[i];
    bool hl = std::isfinite(lo), hu = std::isfinite(up);
    if (!p.q[i].empty() && !ray) continue;  // not expressible: judged elsewhere
    if (ray) {
      // Quadratic rows bound only one side (the convex one).
      if (!p.q[i].empty()) quad_rows(o, p.q[i], "q" + std::to_string(i) + "_");
      // A direction must not move toward a finite side: 2 <= a'x <= 5 turns into a'd = 0, and a'x
      // <= 5 into a'd <= 0.
      lo = hl ? 0 : lo, up = hu ? 0 : up;
    }
    if (hl && hu && lo == up)
      o << " r" << i << ':' << body << " = " << num(lo) << '\n';
    else {
      if (hl) o << " r" << i << "l:" << body << " >= " << num(lo) << '\n';
      if (hu) o << " r" << i << "u:" << body << " <= " << num(up) << '\n';
    }
    rows += hl || hu;
  }
  if (ray) quad_rows(o, p.h, "h");
  // Keeps the section from being empty when no row was written.
  if (rows == 0 && !ray) o << " dummy: 0 x0 >= -1\n";
  if (ray) o << " dummy: 0 x0 >= -1\n";
  o << "Bounds\n";
  for (int j = 0; j < p.n; ++j) {
    double lo = p.lo[j], up = p.up[j];
    if (ray) {
      // A column with lo = 0 and no upper bound gets 0..1, and one with two finite bounds is fixed
      // at 0. The limit of 1 keeps the ray LP bounded.
      lo = std::isfinite(lo) ? 0 : -1;
      up = std::isfinite(up) ? 0 : 1;
    }
    if (lo == up)
      o << ' ' << var(j) << " = " << num(lo) << '\n';
    else if (!std::isfinite(lo) && !std::isfinite(up))
      o << ' ' << var(j) << " free\n";
    else {
      o << ' ' << (std::isfinite(lo) ? num(lo) : "-inf") << " <= " << var(j)
        << " <= " << (std::isfinite(up) ? num(up) : "+inf") << '\n';
    }
  }
  if ((kind == lp_kind::model || kind == lp_kind::phase1) && p.has_integers()) {
    o << "General\n";
    for (int j = 0; j < p.n; ++j)
      if (p.integer[j]) o << ' ' << var(j) << '\n';
  }
  o << "End\n";
  return o.str();
}
