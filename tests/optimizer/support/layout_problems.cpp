/*
 * Makes random facility layouts, writes each as a mixed-integer quadratic problem, and finds its
 * optimal cost by a separate branch and bound. In that search a node is a set of x intervals plus
 * a stack of separation relations, and Ipopt solves the continuous problem left over to give a
 * lower bound. The search minimises the full cost, while the mixed-integer form drops a constant,
 * so the two values differ by constant(). Both read flow above the diagonal only.
 */
#include "layout_problems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "IpIpoptApplication.hpp"
#include "IpTNLP.hpp"

namespace testlayout {
namespace {

using Ipopt::Index;
using Ipopt::Number;

double sq(double v) { return v * v; }

// min cost(x, y) over the region with the chosen relations as rows
// (coordinate a minus coordinate b at most -gap).
struct relation {
  // With widths 2 and 3, i left of j is {i, j, 2.5}: x_i - x_j <= -2.5, so the rectangles may
  // touch but not overlap. Indices from n on are y coordinates.
  int a, b;  // variable indices into (x_0.., y_0..)
  double gap;
};

// One node's problem. It keeps references to the caller's layout, relations and x intervals, so
// these must stay alive and unchanged during the solve.
class layout_qp : public Ipopt::TNLP {
 public:
  layout_qp(const layout& l, const std::vector<relation>& rel, const std::vector<double>& xlo,
            const std::vector<double>& xup)
      : l_(l), rel_(rel), xlo_(xlo), xup_(xup) {}

  bool get_nlp_info(Index& n, Index& m, Index& nnz_jac, Index& nnz_h,
                    IndexStyleEnum& style) override {
    n = 2 * l_.n;
    m = static_cast<Index>(rel_.size());
    nnz_jac = 2 * m;
    // All pairs are listed, zeros included: 4 facilities give 8 variables and 36 entries. eval_h
    // must fill exactly this many.
    nnz_h = n * (n + 1) / 2;  // dense lower triangle
    style = C_STYLE;
    return true;
  }
  bool get_bounds_info(Index n, Number* xl, Number* xu, Index m, Number* gl, Number* gu) override {
    for (int i = 0; i < l_.n; ++i) {
      xl[i] = xlo_[i];
      xu[i] = xup_[i];
      xl[l_.n + i] = l_.h[i] / 2;
      xu[l_.n + i] = l_.height - l_.h[i] / 2;
    }
    for (int k = 0; k < m; ++k) {
      // Below Ipopt's default threshold of -1e19 for minus infinity, so the row has no lower side.
      gl[k] = -2e19;
      gu[k] = -rel_[k].gap;
    }
    (void)n;
    return true;
  }
  bool get_starting_point(Index n, bool, Number* x, bool, Number*, Number*, Index, bool,
                          Number*) override {
    for (int k = 0; k < n; ++k) x[k] = k < l_.n ? (xlo_[k] + xup_[k]) / 2 : l_.height / 2;
    return true;
  }
  bool eval_f(Index, const Number* x, bool, Number& f) override {
    f = l_.cost(x, x + l_.n);
    return true;
  }
  bool eval_grad_f(Index n, const Number* x, bool, Number* g) override {
    // The loops below add each pair's share to both of its ends, so the array has to start from
    // zero.
    std::fill(g, g + n, 0.0);
    for (int c = 0; c < 2; ++c) {
      const double* v = x + c * l_.n;
      double* gv = g + c * l_.n;
      const std::vector<double>& anchor = c == 0 ? l_.ax : l_.ay;
      for (int i = 0; i < l_.n; ++i) {
        gv[i] += 2 * l_.pull[i] * (v[i] - anchor[i]);
        for (int j = i + 1; j < l_.n; ++j) {
          double d = 2 * l_.flow[i][j] * (v[i] - v[j]);
          gv[i] += d;
          gv[j] -= d;
        }
      }
    }
    return true;
  }
  bool eval_g(Index, const Number* x, bool, Index m, Number* g) override {
    for (int k = 0; k < m; ++k) g[k] = x[rel_[k].a] - x[rel_[k].b];
    return true;
  }
  // Ipopt asks for the positions first, with vals null, and for the numbers later; both branches
  // must keep the same entry order.
  bool eval_jac_g(Index, const Number*, bool, Index m, Index, Index* irow, Index* jcol,
                  Number* vals) override {
    for (int k = 0; k < m; ++k) {
      if (vals) {
        vals[2 * k] = 1;
        vals[2 * k + 1] = -1;
      } else {
        irow[2 * k] = irow[2 * k + 1] = k;
        jcol[2 * k] = rel_[k].a;
        jcol[2 * k + 1] = rel_[k].b;
      }
    }
    return true;
  }
  // The rows are linear, so their multipliers add nothing and only the objective's second
  // derivatives appear, scaled by obj_factor.
  bool eval_h(Index n, const Number*, bool, Number obj_factor, Index, const Number*, bool, Index,
              Index* irow, Index* jcol, Number* vals) override {
    int e = 0;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c <= r; ++c, ++e) {
        if (!vals) {
          irow[e] = r;
          jcol[e] = c;
          continue;
        }
        double v = 0;
        if (r / l_.n == c / l_.n) {  // x with x, y with y: the same form
          int i = r % l_.n, j = c % l_.n;
          if (i == j) {
            // Two facilities with pull 0.5 each and flow 3 give 2 * 0.5 + 2 * 3 = 7 on the
            // diagonal and -6 off it. The min and max pick the filled half of flow.
            v = 2 * l_.pull[i];
            for (int k = 0; k < l_.n; ++k)
              if (k != i) v += 2 * l_.flow[std::min(i, k)][std::max(i, k)];
          } else {
            v = -2 * l_.flow[std::min(i, j)][std::max(i, j)];
          }
        }
        vals[e] = obj_factor * v;
      }
    return true;
  }
  void finalize_solution(Ipopt::SolverReturn st, Index, const Number*, const Number*, const Number*,
                         Index, const Number*, const Number*, Number obj, const Ipopt::IpoptData*,
                         Ipopt::IpoptCalculatedQuantities*) override {
    status = st;
    value = obj;
  }

  // Stays like this if Ipopt ends without calling finalize_solution, and bound() then reports
  // infinity.
  Ipopt::SolverReturn status = Ipopt::UNASSIGNED;
  double value = std::numeric_limits<double>::infinity();

 private:
  const layout& l_;
  const std::vector<relation>& rel_;
  const std::vector<double>&xlo_, &xup_;
};

// Depth-first state: rel, xlo and xup describe the current node and are restored on the way back,
// while best only falls. layout_optimum fills the members by position, so their order matters.
struct search {
  const layout& l;
  Ipopt::SmartPtr<Ipopt::IpoptApplication> app;
  std::vector<std::pair<int, int>> pairs;
  std::vector<relation> rel;
  std::vector<double> xlo, xup;
  double best = std::numeric_limits<double>::infinity();

  // +inf when the relations chosen so far leave no room.
  double bound() {
    // The counted pointer keeps the object alive after the solve, when its status and value are
    // read.
    Ipopt::SmartPtr<layout_qp> qp = new layout_qp(l, rel, xlo, xup);
    app->OptimizeTNLP(qp);
    if (qp->status == Ipopt::SUCCESS || qp->status == Ipopt::STOP_AT_ACCEPTABLE_POINT)
      return qp->value;
    return std::numeric_limits<double>::infinity();
  }

  // A node must beat best by a small relative margin, so ties are cut: with best 100, b must be
  // below 100 - 1.01e-7. The test on best avoids infinity minus infinity, a NaN that would reject
  // every first solution.
  bool promising(double b) const {
    return std::isfinite(b) && (!std::isfinite(best) || b < best - 1e-9 * (1 + std::fabs(best)));
  }

  // Zones of facilities f, f+1, ... first, then the relations.
  void place(int f) {
    if (f == l.n || l.zones == 0) return dive(0);
    double strip = l.width / l.zones;
    for (int k = 0; k < l.zones; ++k) {
      double lo = xlo[f], up = xup[f];
      // The centre keeps half a width from the strip's edges: strip 3, width 2 and k = 1 give [4,
      // 5]. A facility wider than its strip gets an empty interval and is skipped without a solve.
      xlo[f] = k * strip + l.w[f] / 2;
      xup[f] = (k + 1) * strip - l.w[f] / 2;
      if (xlo[f] <= xup[f] && promising(bound())) place(f + 1);
      xlo[f] = lo;
      xup[f] = up;
    }
  }

  void dive(std::size_t k) {
    double b = bound();
    if (!promising(b)) return;
    // Every pair is now separated, so this node's solution is a real layout and its bound is a
    // cost that can be reached.
    if (k == pairs.size()) {
      best = b;
      return;
    }
    auto [i, j] = pairs[k];
    int n = l.n;
    relation choices[4] = {{i, j, (l.w[i] + l.w[j]) / 2},
                           {j, i, (l.w[i] + l.w[j]) / 2},
                           {n + i, n + j, (l.h[i] + l.h[j]) / 2},
                           {n + j, n + i, (l.h[i] + l.h[j]) / 2}};
    for (const relation& r : choices) {
      rel.push_back(r);
      dive(k + 1);
      rel.pop_back();
    }
  }
};

}  // namespace

double layout::cost(const double* x, const double* y) const {
  double s = 0;
  for (int i = 0; i < n; ++i) {
    s += pull[i] * (sq(x[i] - ax[i]) + sq(y[i] - ay[i]));
    for (int j = i + 1; j < n; ++j) s += flow[i][j] * (sq(x[i] - x[j]) + sq(y[i] - y[j]));
  }
  return s;
}

double layout::constant() const {
  double s = 0;
  for (int i = 0; i < n; ++i) s += pull[i] * (sq(ax[i]) + sq(ay[i]));
  return s;
}

// The draws come from one generator in a fixed order, so adding or moving one changes every later
// number for the same seed.
layout make_layout(int n, unsigned seed, int zones) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> size(1, 3), unit(0, 1);
  layout l;
  l.n = n;
  l.zones = zones;
  for (int i = 0; i < n; ++i) {
    l.w.push_back(size(g));
    l.h.push_back(size(g));
  }
  // Room for a row of them, and some more: always feasible, often tight.
  l.width = 0.7 * std::accumulate(l.w.begin(), l.w.end(), 0.0) +
            *std::max_element(l.w.begin(), l.w.end());
  l.height = 0.7 * std::accumulate(l.h.begin(), l.h.end(), 0.0) +
             *std::max_element(l.h.begin(), l.h.end());
  l.flow.assign(n, std::vector<double>(n, 0.0));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) l.flow[i][j] = unit(g) < 0.3 ? 0.0 : 1 + 4 * unit(g);
  for (int i = 0; i < n; ++i) {
    l.ax.push_back(unit(g) * l.width);
    l.ay.push_back(unit(g) * l.height);
    // At least 0.2, so every coordinate has positive curvature even if all of its flows are 0.
    l.pull.push_back(0.2 + unit(g));
  }
  return l;
}

testqp::problem layout_problem(const layout& l) {
  int n = l.n, cols = l.columns();
  testqp::problem q;
  testlp::dense& d = q.d;
  d.obj.assign(cols, 0.0);
  d.lb.assign(cols, 0.0);
  d.ub.assign(cols, 1.0);
  d.coltype.assign(cols, 'B');
  // Quadratic part coefficient by coefficient: quad[a][b] multiplies v_a v_b.
  std::vector<std::vector<double>> quad(2 * n, std::vector<double>(2 * n, 0.0));
  for (int c = 0; c < 2; ++c) {
    int o = c * n;
    const std::vector<double>& anchor = c == 0 ? l.ax : l.ay;
    const std::vector<double>& size = c == 0 ? l.w : l.h;
    double extent = c == 0 ? l.width : l.height;
    for (int i = 0; i < n; ++i) {
      d.coltype[o + i] = 'C';
      d.lb[o + i] = size[i] / 2;
      d.ub[o + i] = extent - size[i] / 2;
      quad[o + i][o + i] += l.pull[i];
      d.obj[o + i] -= 2 * l.pull[i] * anchor[i];
      for (int j = i + 1; j < n; ++j) {
        quad[o + i][o + i] += l.flow[i][j];
        quad[o + j][o + j] += l.flow[i][j];
        quad[o + i][o + j] -= 2 * l.flow[i][j];
      }
    }
  }
  for (int a = 0; a < 2 * n; ++a)
    for (int b = a; b < 2 * n; ++b)
      if (quad[a][b] != 0) q.qobj.push_back({a, b, a == b ? 2 * quad[a][a] : quad[a][b]});
  // i before j along an axis: v_i - v_j + M b <= M - gap.
  int k = 2 * n;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      std::vector<double> cover(cols, 0.0);
      for (int r = 0; r < 4; ++r, ++k) {
        bool x_axis = r < 2;
        int first = (r % 2 == 0 ? i : j) + (x_axis ? 0 : n),
            second = (r % 2 == 0 ? j : i) + (x_axis ? 0 : n);
        // The region's extent is just large enough. With extent 10 and gap 2.5 a set binary
        // demands v_i - v_j <= -2.5, and a cleared one <= 7.5, which the centres' bounds already
        // imply.
        double big = x_axis ? l.width : l.height;
        double gap = x_axis ? (l.w[i] + l.w[j]) / 2 : (l.h[i] + l.h[j]) / 2;
        std::vector<double> row(cols, 0.0);
        row[first] = 1;
        row[second] = -1;
        row[k] = big;
        d.rows.push_back(row);
        d.rowtype += 'L';
        d.rhs.push_back(big - gap);
        cover[k] = 1;
      }
      d.rows.push_back(cover);
      d.rowtype += 'G';
      d.rhs.push_back(1);
    }
  // x_i - sum_k u_ik = 0, u_ik within its strip when z_ik = 1, one zone.
  double strip = l.zones ? l.width / l.zones : 0;
  for (int i = 0; i < n && l.zones; ++i) {
    std::vector<double> split(cols, 0.0), one(cols, 0.0);
    split[i] = 1;
    for (int z = 0; z < l.zones; ++z, k += 2) {
      int u = k, b = k + 1;
      d.coltype[u] = 'C';
      d.ub[u] = l.width;
      split[u] = -1;
      one[b] = 1;
      std::vector<double> below(cols, 0.0), above(cols, 0.0);
      below[u] = 1;
      // With strip 3, width 2 and z = 1 the two rows read 4 b <= u <= 5 b, so b = 0 forces u to 0
      // and b = 1 puts it in the strip.
      below[b] = -((z + 1) * strip - l.w[i] / 2);
      above[u] = 1;
      above[b] = -(z * strip + l.w[i] / 2);
      d.rows.push_back(below);
      d.rowtype += 'L';
      d.rhs.push_back(0);
      d.rows.push_back(above);
      d.rowtype += 'G';
      d.rhs.push_back(0);
    }
    d.rows.push_back(split);
    d.rowtype += 'E';
    d.rhs.push_back(0);
    d.rows.push_back(one);
    d.rowtype += 'E';
    d.rhs.push_back(1);
  }
  return q;
}

double layout_optimum(const layout& l) {
  search s{l, IpoptApplicationFactory(), {}, {}, {}, {}};
  for (int i = 0; i < l.n; ++i) {
    s.xlo.push_back(l.w[i] / 2);
    s.xup.push_back(l.width - l.w[i] / 2);
  }
  // The objective is quadratic and the rows linear, so the derivatives declared constant below
  // really are. The tolerance is tighter than the relative margin in promising().
  s.app->Options()->SetIntegerValue("print_level", 0);
  s.app->Options()->SetStringValue("sb", "yes");
  s.app->Options()->SetNumericValue("tol", 1e-10);
  s.app->Options()->SetStringValue("hessian_constant", "yes");
  s.app->Options()->SetStringValue("jac_c_constant", "yes");
  s.app->Options()->SetStringValue("jac_d_constant", "yes");
  s.app->Initialize("");
  for (int i = 0; i < l.n; ++i)
    for (int j = i + 1; j < l.n; ++j) s.pairs.push_back({i, j});
  s.place(0);
  return s.best;
}

}  // namespace testlayout
