#include "support/lp_families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"
#include "CoinPackedVector.hpp"

namespace testlp {
namespace {

double clp_bound(double b) { return std::isinf(b) ? (b > 0 ? COIN_DBL_MAX : -COIN_DBL_MAX) : b; }

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

struct gen {
  std::mt19937 rng;
  explicit gen(unsigned seed) : rng(seed) {}
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool coin(double p = 0.5) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
};

void add_row(dense& d, std::vector<double> row, char type, double rhs, double range = 0) {
  d.rows.push_back(std::move(row));
  d.rowtype.push_back(type);
  d.rhs.push_back(rhs);
  d.range.push_back(range);
}

double dot(const std::vector<double>& a, const std::vector<double>& x) {
  double s = 0;
  for (std::size_t j = 0; j < a.size(); ++j) s += a[j] * x[j];
  return s;
}

}  // namespace

lin_system system_of(const dense& d) {
  lin_system s;
  s.rows = d.rows;
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    double r = d.rhs[i], lo = -kInfinity, up = kInfinity;
    switch (d.rowtype[i]) {
      case 'G':
        lo = r;
        break;
      case 'L':
        up = r;
        break;
      case 'E':
        lo = up = r;
        break;
      case 'R':
        lo = r - d.range[i], up = r;
        break;
      default:
        break;
    }
    s.rlo.push_back(lo);
    s.rup.push_back(up);
  }
  s.clo = d.lb.empty() ? std::vector<double>(d.obj.size(), 0.0) : d.lb;
  s.cup = d.ub.empty() ? std::vector<double>(d.obj.size(), kInfinity) : d.ub;
  return s;
}

int clp_feasible(const lin_system& s) {
  const int m = static_cast<int>(s.rows.size()), n = static_cast<int>(s.clo.size());
  CoinPackedMatrix a(true, 0, 0);
  a.setDimensions(0, n);
  std::vector<double> rlo, rup, clo, cup, obj(n, 0.0);
  for (int i = 0; i < m; ++i) {
    CoinPackedVector v;
    for (int j = 0; j < n; ++j)
      if (s.rows[i][j] != 0) v.insert(j, s.rows[i][j]);
    a.appendRow(v);
    rlo.push_back(clp_bound(s.rlo[i]));
    rup.push_back(clp_bound(s.rup[i]));
  }
  for (int j = 0; j < n; ++j)
    clo.push_back(clp_bound(s.clo[j])), cup.push_back(clp_bound(s.cup[j]));
  ClpSimplex c;
  c.setLogLevel(0);
  c.loadProblem(a, clo.data(), cup.data(), obj.data(), rlo.data(), rup.data());
  c.primal();
  if (c.status() == 0) {
    // The point itself, not just the verdict.
    const double* x = c.primalColumnSolution();
    for (int j = 0; j < n; ++j)
      if (x[j] < s.clo[j] - 1e-6 || x[j] > s.cup[j] + 1e-6) return -1;
    for (int i = 0; i < m; ++i) {
      double act = 0;
      for (int j = 0; j < n; ++j) act += s.rows[i][j] * x[j];
      if (act < s.rlo[i] - 1e-6 || act > s.rup[i] + 1e-6) return -1;
    }
    return 1;
  }
  return c.status() == 1 ? 0 : -1;
}

int glpsol_feasible(const lin_system& s, const std::string& dir) {
  const int m = static_cast<int>(s.rows.size()), n = static_cast<int>(s.clo.size());
  std::ostringstream lp;
  lp << "Minimize\n obj: 0 x0\nSubject To\n";
  int count = 0;
  auto row = [&](int i, const char* op, double rhs) {
    lp << " r" << count++ << ":";
    bool any = false;
    for (int j = 0; j < n; ++j)
      if (s.rows[i][j] != 0)
        lp << (s.rows[i][j] < 0 ? " - " : " + ") << num(std::fabs(s.rows[i][j])) << " x" << j,
            any = true;
    if (!any) lp << " 0 x0";
    lp << " " << op << " " << num(rhs) << "\n";
  };
  for (int i = 0; i < m; ++i) {
    if (s.rlo[i] == s.rup[i]) {
      row(i, "=", s.rlo[i]);
      continue;
    }
    if (!std::isinf(s.rlo[i])) row(i, ">=", s.rlo[i]);
    if (!std::isinf(s.rup[i])) row(i, "<=", s.rup[i]);
  }
  if (count == 0) lp << " none: 0 x0 >= -1\n";  // the format needs a row
  lp << "Bounds\n";
  for (int j = 0; j < n; ++j) {
    double lo = s.clo[j], up = s.cup[j];
    std::string x = " x" + std::to_string(j);
    if (std::isinf(lo) && std::isinf(up))
      lp << x << " free\n";
    else if (lo == up)
      lp << x << " = " << num(lo) << "\n";
    else
      lp << " " << (std::isinf(lo) ? "-inf" : num(lo)) << " <=" << x
         << " <= " << (std::isinf(up) ? "+inf" : num(up)) << "\n";
  }
  lp << "End\n";
  const std::string file = dir + "/check.lp";
  std::ofstream(file) << lp.str();
  // No -o: glpsol removes its output file when there is no solution.
  const std::string cmd = "glpsol --lp " + file + " 2>&1";
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return -1;
  std::string text;
  char buf[512];
  while (std::fgets(buf, sizeof buf, out)) text += buf;
  pclose(out);
  if (text.find("NO PRIMAL FEASIBLE") != std::string::npos) return 0;
  if (text.find("OPTIMAL") != std::string::npos) return 1;
  return -1;
}

dense infeasible_lp(unsigned seed) {
  gen g(seed);
  const int n = g.pick(4, 18), m = g.pick(3, 14);
  dense d;
  d.obj.assign(n, 0.0);
  std::vector<double> x0(n);
  for (int j = 0; j < n; ++j) {
    d.obj[j] = g.pick(-3, 3);
    double lo = -kInfinity, up = kInfinity;
    switch (g.pick(0, 4)) {
      case 0:
        lo = 0, up = g.pick(1, 8);
        break;
      case 1:
        lo = g.pick(-4, 2);
        break;
      case 2:
        break;
      case 3:
        lo = up = g.pick(-3, 3);
        break;
      default:
        lo = g.pick(-6, 0), up = lo + g.pick(1, 9);
    }
    d.lb.push_back(lo);
    d.ub.push_back(up);
    double base = std::isinf(lo) ? (std::isinf(up) ? g.pick(-4, 4) : up - g.pick(0, 3)) : lo;
    x0[j] = std::isinf(up) ? base + g.pick(0, 3) : std::min(up, base + g.pick(0, 3));
  }
  auto random_row = [&] {
    std::vector<double> a(n, 0.0);
    int nz = 0;
    for (int j = 0; j < n; ++j)
      if (g.coin(0.35)) a[j] = g.pick(1, 4) * (g.coin() ? 1 : -1), ++nz;
    if (nz == 0) a[g.pick(0, n - 1)] = 1;
    return a;
  };
  for (int i = 0; i < m; ++i) {
    std::vector<double> a = random_row();
    double act = dot(a, x0);
    switch (g.pick(0, 3)) {
      case 0:
        add_row(d, a, 'G', act - g.pick(0, 3));
        break;
      case 1:
        add_row(d, a, 'L', act + g.pick(0, 3));
        break;
      case 2:
        add_row(d, a, 'E', act);
        break;
      default: {
        double up = act + g.pick(0, 2);
        add_row(d, a, 'R', up, up - act + g.pick(0, 3));
      }
    }
  }
  auto plant = [&](int kind) {
    if (kind == 0) {
      // A row asking more than the columns' upper bounds allow.
      std::vector<double> a(n, 0.0);
      double most = 0;
      int used = 0;
      for (int j = 0; j < n && used < 4; ++j)
        if (!std::isinf(d.ub[j]) && g.coin(0.7))
          a[j] = g.pick(1, 3), most += a[j] * d.ub[j], ++used;
      if (used == 0) {
        int j = g.pick(0, n - 1);
        d.ub[j] = std::max(d.lb[j], x0[j]) + 1;
        if (std::isinf(d.lb[j])) d.ub[j] = x0[j] + 1;
        a[j] = 1, most = d.ub[j];
      }
      add_row(d, a, 'G', most + g.pick(1, 3));
    } else if (kind == 1) {
      // A row contradicting another one (or its combination with a second).
      int i = g.pick(0, static_cast<int>(d.rows.size()) - 1);
      std::vector<double> a = d.rows[i];
      lin_system s = system_of(d);
      if (!std::isinf(s.rlo[i]))
        add_row(d, a, 'L', s.rlo[i] - g.pick(1, 2));
      else
        add_row(d, a, 'G', s.rup[i] + g.pick(1, 2));
    } else {
      // Fixed columns with a row that cannot hold at their values.
      std::vector<double> a(n, 0.0);
      double act = 0;
      for (int t = 0; t < 2; ++t) {
        int j = g.pick(0, n - 1);
        d.lb[j] = d.ub[j] = x0[j];
        a[j] += 1;
      }
      act = dot(a, x0);
      add_row(d, a, g.coin() ? 'E' : 'R', act - g.pick(1, 3), 0);
    }
  };
  int kind = g.pick(0, 3);
  if (kind < 3) {
    plant(kind);
  } else {
    plant(g.pick(0, 2));
    plant(g.pick(0, 2));
  }
  return d;
}

dense unbounded_lp(unsigned seed) {
  gen g(seed);
  const int kind = static_cast<int>(seed % 4);
  const int n = g.pick(3, 12), m = g.pick(2, 10);
  dense d;
  // Columns 0 and 1 carry the planted direction; the rest are boxed.
  std::vector<double> x0(n, 0.0), dir(n, 0.0);
  d.obj.assign(n, 0.0);
  d.lb.assign(n, 0.0);
  d.ub.assign(n, kInfinity);
  for (int j = 2; j < n; ++j) {
    d.lb[j] = g.pick(-3, 0), d.ub[j] = d.lb[j] + g.pick(0, 5);
    x0[j] = d.lb[j];
    d.obj[j] = g.pick(-3, 3);
  }
  if (kind == 0) {
    // Random: a direction over both columns, rows chosen to allow it.
    dir[0] = g.pick(1, 2), dir[1] = g.pick(-2, 2);
    d.lb[1] = dir[1] < 0 ? -kInfinity : 0;
    d.ub[1] = dir[1] < 0 ? 3 : kInfinity;
    x0[1] = dir[1] < 0 ? 3 : 0;
    d.obj[0] = -g.pick(1, 3), d.obj[1] = g.pick(-2, 2);
    if (dot(d.obj, dir) >= 0) d.obj[0] -= dot(d.obj, dir) + 1;
  } else if (kind == 1) {
    // Along a G row's slack: x0 - x1 >= 1 with x1 fixed, x0 free, min -x0.
    d.lb[0] = -kInfinity, d.lb[1] = d.ub[1] = 2, x0[1] = 2, x0[0] = 3;
    d.obj[0] = -1, dir[0] = 1;
    std::vector<double> a(n, 0.0);
    a[0] = 1, a[1] = -1;
    add_row(d, a, 'G', 1);
  } else if (kind == 2) {
    // Along an L row's slack: x0 + x1 <= -4, x0 free, min x0 (the start at
    // x0 = 0 breaks the row, so x0 turns basic and the slack enters).
    d.lb[0] = -kInfinity, d.ub[1] = 2, x0[0] = -5;
    d.obj[0] = 1, dir[0] = -1;
    std::vector<double> a(n, 0.0);
    a[0] = 1, a[1] = 1;
    add_row(d, a, 'L', -4);
  } else {
    // A column at its upper bound moving down: x0 <= 5, no lower bound.
    d.lb[0] = -kInfinity, d.ub[0] = 5, x0[0] = 5;
    d.obj[0] = 2, dir[0] = -1;
  }
  for (int i = 0; i < m; ++i) {
    std::vector<double> a(n, 0.0);
    for (int j = 2; j < n; ++j)
      if (g.coin(0.4)) a[j] = g.pick(-3, 3);
    if (kind == 0 && g.coin(0.6)) a[0] = g.pick(-2, 2), a[1] = g.pick(-2, 2);
    if (std::all_of(a.begin(), a.end(), [](double v) { return v == 0; })) a[n - 1] = 1;
    double act = dot(a, x0), move = dot(a, dir);
    if (move > 0)
      add_row(d, a, 'G', act - g.pick(0, 2));
    else if (move < 0)
      add_row(d, a, 'L', act + g.pick(0, 2));
    else
      switch (g.pick(0, 3)) {
        case 0:
          add_row(d, a, 'G', act - g.pick(0, 2));
          break;
        case 1:
          add_row(d, a, 'L', act + g.pick(0, 2));
          break;
        case 2:
          add_row(d, a, 'E', act);
          break;
        default:
          add_row(d, a, 'R', act + 1, g.pick(1, 3));
      }
  }
  return d;
}

}  // namespace testlp
