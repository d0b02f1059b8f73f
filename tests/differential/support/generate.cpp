/*
 * Builds a small optimization problem from a seed and a problem class. The structured class goes
 * to another generator; the others pick a shape, then fill integrality, bounds, a point x0 inside
 * the bounds, rows and objective, in that order. gen refers to the one random stream and the
 * problem, so its helpers advance the former as they fill the latter. Later steps lean on earlier
 * ones: x0 needs the bounds, and row sides need x0 and finished coefficients. Moving or adding a
 * draw changes the problem a seed yields.
 */
#include "generate.h"

#include <cmath>

#include "rng.h"
#include "structure.h"

namespace {

enum class shape { random, planted, equality, degenerate, unbounded, infeasible };

const char* shape_name(shape s) {
  switch (s) {
    case shape::random:
      return "random";
    case shape::planted:
      return "planted";
    case shape::equality:
      return "equality-heavy";
    case shape::degenerate:
      return "degenerate";
    case shape::unbounded:
      return "unbounded";
    case shape::infeasible:
      return "infeasible";
  }
  return "?";
}

// When ill is set, coefficient (i, j) carries the factor 2^(rexp[i] + cexp[j]), and a continuous
// column's bounds and points carry 2^-cexp[j]. The column factors cancel in the row's activity:
// with exponents 2 and 4, coefficient 3 becomes 192, a value 5 becomes 0.3125, and their product
// is 60 = 15 * 4.
struct gen {
  rng& r;
  problem& p;
  bool ill = false;  // rows and columns scaled by powers of two
  std::vector<int> rexp, cexp;

  double dy(int k, int e) { return std::ldexp(double(k), e); }
  // A nonzero small integer, sometimes halved.
  double small() {
    int k = r.range(1, 9) * (r.chance(0.5) ? 1 : -1);
    return r.chance(0.2) ? dy(k, -1) : double(k);
  }
  double coef(int i, int j) {
    double v = small();
    return ill ? std::ldexp(v, rexp[i] + cexp[j]) : v;
  }
  // Unit for a continuous column's values. Integer columns skip it, since a fractional unit would
  // take their bounds and points off the integers.
  double cscale(int j) const { return ill ? std::ldexp(1.0, -cexp[j]) : 1.0; }

  void bounds(int j, bool integer) {
    double &lo = p.lo[j], &up = p.up[j];
    if (integer) {
      switch (r.below(6)) {
        case 0:
        case 1:
          lo = 0, up = 1;
          break;
        case 2:
          lo = -3, up = 3;
          break;
        case 3:
          lo = 0, up = 4;
          break;
        case 4:
          lo = -2, up = r.range(-1, 5);
          break;
        default:
          if (p.cls == problem_class::milp && r.chance(0.4))
            lo = 0, up = kInf;
          else
            lo = 1, up = 3;
      }
      return;
    }
    double s = cscale(j);
    int t = r.below(20);
    if (t < 6)
      lo = 0, up = kInf;
    else if (t < 10)
      lo = r.range(-5, 5) * s, up = lo + r.range(1, 10) * s;
    else if (t < 12)
      lo = -kInf, up = kInf;
    else if (t < 14)
      lo = -kInf, up = r.range(-5, 5) * s;
    else if (t < 16)
      lo = r.range(-5, 5) * s, up = kInf;
    else if (t < 17)
      lo = up = r.range(-4, 4) * s;
    else
      lo = 0, up = r.range(1, 8) * s;
  }

  double inside(int j) {
    double lo = p.lo[j], up = p.up[j];
    if (p.integer[j]) {
      // Clips open or wide ranges to -3..6, so lo = 0 with an infinite up gives a value in 0..6.
      int l = int(std::max(lo, -3.0)), u = int(std::min(up, 6.0));
      return double(r.range(l, std::max(l, u)));
    }
    double s = cscale(j);
    // Quarter points of the box, ends included, so x0 may sit on a bound and a fixed column gets
    // its fixed value.
    if (std::isfinite(lo) && std::isfinite(up)) return lo + (up - lo) * r.range(0, 4) / 4;
    if (std::isfinite(lo)) return lo + r.range(0, 4) * s;
    if (std::isfinite(up)) return up - r.range(0, 4) * s;
    return r.range(-5, 5) * s;
  }

  // H = L L' + D on a random subset of the columns; psd, often singular.
  dense psd(const std::vector<char>& allowed) {
    int n = p.n;
    dense h(n, std::vector<double>(n, 0));
    // L L' has rank at most k: the single vector l = (1, -2) gives the rows (1, -2) and (-2, 4),
    // which are singular. With k = 0 just D can remain.
    int k = r.range(0, std::min(n, 4));
    std::vector<char> in(n);
    for (int j = 0; j < n; ++j) in[j] = allowed[j] && r.chance(0.75);
    for (int t = 0; t < k; ++t) {
      std::vector<double> l(n, 0);
      for (int j = 0; j < n; ++j)
        if (in[j] && r.chance(0.7)) l[j] = r.range(-2, 2);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) h[i][j] += l[i] * l[j];
    }
    for (int j = 0; j < n; ++j)
      if (in[j] && r.chance(0.5)) h[j][j] += dy(r.range(1, 4), -1);
    int e = r.chance(0.3) ? r.range(-4, 4) : 0;
    for (auto& row : h)
      for (double& v : row) v = std::ldexp(v, e);
    return h;
  }

  // With planted, act is the row's activity at x0 and the slacks are nonnegative, so x0 satisfies
  // the row. Otherwise act is redrawn and x0 may violate it.
  void set_row(int i, double act, int kind, bool planted) {
    double s = ill ? std::ldexp(1.0, rexp[i]) : 1.0;
    double slack1 = r.chance(0.4) ? 0 : r.range(1, 8) * s;
    double slack2 = r.chance(0.4) ? 0 : r.range(1, 8) * s;
    if (!planted) act = r.range(-20, 20) * s;
    double &lo = p.rlo[i], &up = p.rup[i];
    switch (kind) {
      case 0:
        lo = -kInf, up = act + slack1;
        break;
      case 1:
        lo = act - slack1, up = kInf;
        break;
      case 2:
        lo = up = act;
        break;
      case 3:
        // If both slacks are zero, the upper side moves up by s so that the row does not collapse
        // into an equality: act = 6 and s = 1 give 6..7.
        lo = act - slack1, up = act + slack2 + (slack1 + slack2 == 0 ? s : 0);
        break;
      default:
        lo = -kInf, up = kInf;
    }
  }
};

}  // namespace

problem generate(std::uint64_t seed, problem_class cls) {
  rng r(seed * 0x2545F4914F6CDD1Dull + std::uint64_t(cls) * 0x9E3779B97F4A7C15ull + 1);
  if (cls == problem_class::structured) return generate_structured(r);
  problem p;
  p.cls = cls;
  gen g{r, p, false, {}, {}};
  const bool mi = cls == problem_class::miqp;
  p.n = r.range(1, mi ? 8 : 12);
  p.m = r.below(11);
  int t = r.below(20);
  shape sh = t < 5    ? shape::random
             : t < 9  ? shape::planted
             : t < 11 ? shape::equality
             : t < 14 ? shape::degenerate
             : t < 17 ? shape::unbounded
                      : shape::infeasible;
  if (mi && sh == shape::unbounded) sh = shape::planted;
  // The infeasible step draws a row index below p.m, so it needs a row. This must come before the
  // arrays sized by p.m.
  if (sh == shape::infeasible && p.m == 0) p.m = 1;
  g.ill = r.chance(0.25);
  // Slot p.m holds the objective's scale exponent.
  g.rexp.resize(p.m + 2);
  g.cexp.resize(p.n);
  for (int& e : g.rexp) e = r.range(-5, 6);
  for (int& e : g.cexp) e = r.range(-5, 6);
  p.maximize = r.chance(0.5);
  const int n = p.n;

  p.integer.assign(n, 0);
  if (cls == problem_class::milp) {
    int k = r.range(1, n);
    // Draws may repeat, so k is an upper limit on the integer columns, not their count.
    for (int t2 = 0; t2 < k; ++t2) p.integer[r.below(n)] = 1;
  } else if (mi) {
    int k = r.range(1, std::min(n, 3));
    for (int t2 = 0; t2 < k; ++t2) p.integer[r.below(n)] = 1;
  }
  p.lo.assign(n, 0);
  p.up.assign(n, 0);
  for (int j = 0; j < n; ++j) g.bounds(j, p.integer[j]);

  // The ray column for an unbounded case: e_j (or -e_j) stays feasible.
  int ray = -1, dir = 1;
  if (sh == shape::unbounded) {
    ray = r.below(n);
    p.integer[ray] = 0;
    dir = r.chance(0.5) ? 1 : -1;
    // Kinds 0 and 2 leave the column free; kind 1 puts the finite bound b on the side away from
    // dir.
    int kind = r.below(3);  // free, or unbounded in the ray's direction only
    double b = r.range(-5, 5) * g.cscale(ray);
    if (kind == 0)
      p.lo[ray] = -kInf, p.up[ray] = kInf;
    else if (dir > 0)
      p.lo[ray] = kind == 1 ? b : -kInf, p.up[ray] = kInf;
    else
      p.lo[ray] = -kInf, p.up[ray] = kind == 1 ? b : kInf;
  }

  std::vector<double> x0(n);
  // Follows the ray's bound changes, so that x0 respects the new bounds.
  for (int j = 0; j < n; ++j) x0[j] = g.inside(j);
  const bool planted = sh != shape::random || r.chance(0.3);

  p.a.assign(p.m, std::vector<double>(n, 0));
  p.q.assign(p.m, {});
  p.rlo.assign(p.m, -kInf);
  p.rup.assign(p.m, kInf);
  double density = 0.3 + 0.7 * r.below(8) / 7.0;
  std::vector<int> kinds(p.m);
  for (int i = 0; i < p.m; ++i) {
    int k = r.below(20);
    // Out of 20: 6 rows with an upper side, 6 with a lower side, 3 equalities, 4 two-sided and 1
    // free.
    kinds[i] = k < 6 ? 0 : k < 12 ? 1 : k < 15 ? 2 : k < 19 ? 3 : 4;
    if (sh == shape::equality && r.chance(0.7)) kinds[i] = 2;
    for (int j = 0; j < n; ++j)
      if (r.chance(density)) p.a[i][j] = g.coef(i, j);
    if (ray >= 0) {
      // The ray must not leave the row: sign by which sides are bounded.
      double& v = p.a[i][ray];
      // A unit step along the ray changes the activity by v * dir, so a row bounded on both sides
      // needs v = 0. For an upper-bounded row with dir = -1 and v = -3 the change is +3, and v
      // flips to 3.
      if (kinds[i] == 2 || kinds[i] == 3)
        v = 0;
      else if ((kinds[i] == 0 && v * dir > 0) || (kinds[i] == 1 && v * dir < 0))
        v = -v;
    }
  }

  // Quadratic rows: one or two convex ones, x'Qx <= r or -x'Qx >= r.
  if (cls == problem_class::qcp) {
    int k = p.m == 0 ? 0 : r.range(1, std::min(p.m, 2));
    std::vector<char> allowed(n, 1);
    // With the ray column outside the matrix, no curvature can limit movement along it.
    if (ray >= 0) allowed[ray] = 0;
    for (int t2 = 0; t2 < k; ++t2) {
      int i = r.below(p.m);
      dense qm = g.psd(allowed);
      bool ge = r.chance(0.3);
      if (ge)
        for (auto& row : qm)
          for (double& v : row) v = -v;
      // A row drawn twice keeps the later matrix. The matrix can be all zeros and still not be
      // empty().
      p.q[i] = qm;
      kinds[i] = ge ? 1 : 0;
      if (ray >= 0) {
        // The row's kind may have just changed, so the sign test is repeated for the new side.
        double& v = p.a[i][ray];
        if ((ge && v * dir < 0) || (!ge && v * dir > 0)) v = -v;
      }
    }
  }

  for (int i = 0; i < p.m; ++i) g.set_row(i, p.activity(i, x0), kinds[i], planted);

  if (sh == shape::infeasible) {
    // A row and a multiple of it whose bounds cannot both hold.
    int i = r.below(p.m);
    int k = r.below(p.m);
    // A power of two, so the multiple of row i is formed without rounding.
    double f = std::ldexp(1.0, r.range(-2, 2)) * (r.chance(0.5) ? 1 : -1);
    if (k != i && p.q[k].empty() && p.q[i].empty()) {
      bool any = false;
      for (int j = 0; j < n; ++j) any = any || p.a[i][j] != 0;
      if (!any) p.a[i][r.below(n)] = g.coef(i, 0);
      for (int j = 0; j < n; ++j) p.a[k][j] = f * p.a[i][j];
      double act = p.activity(i, x0);
      double s = g.ill ? std::ldexp(1.0, g.rexp[i]) : 1.0;
      double gap = r.range(1, 6) * s;
      // With act = 4, gap = 1 and f = -2, row i must be at least 4, while row k says -2 * (row i)
      // >= -6, that is, row i <= 3.
      p.rlo[i] = act, p.rup[i] = r.chance(0.5) ? act : kInf;
      // f * (row i) <= f * (act - gap), or >= when f < 0.
      if (f > 0)
        p.rlo[k] = -kInf, p.rup[k] = f * (act - gap);
      else
        p.rlo[k] = f * (act - gap), p.rup[k] = kInf;
    } else {
      // a'x >= 1 with the row's only column at most 0 by its bounds.
      p.q[i].clear();
      for (int j = 0; j < n; ++j) p.a[i][j] = 0;
      int j = r.below(n);
      p.a[i][j] = 1;
      p.lo[j] = -kInf, p.up[j] = 0;
      p.integer[j] = 0;
      p.rlo[i] = 1, p.rup[i] = kInf;
    }
  }

  // Objective.
  p.c.assign(n, 0);
  for (int j = 0; j < n; ++j)
    if (r.chance(0.8)) p.c[j] = g.small() * (g.ill ? std::ldexp(1.0, g.rexp[p.m]) : 1.0);
  if (sh == shape::degenerate && p.m > 0) {
    int i = r.below(p.m);
    // The objective parallel to a row: a face of optima when it binds.
    double sgn = r.chance(0.5) ? 1 : -1;
    if (p.q[i].empty())
      for (int j = 0; j < n; ++j) p.c[j] = sgn * p.a[i][j];
  }
  if (r.chance(0.2)) p.c0 = r.range(-50, 50) / 4.0;
  const bool quad_obj =
      cls == problem_class::qp || mi || (cls == problem_class::qcp && r.chance(0.3));
  if (quad_obj) {
    std::vector<char> allowed(n, 1);
    if (ray >= 0) allowed[ray] = 0;
    p.h = g.psd(allowed);
    // H is psd; a maximized objective has to be concave, hence the sign change.
    if (p.maximize)
      for (auto& row : p.h)
        for (double& v : row) v = -v;
  }
  if (ray >= 0) {
    // Better along the ray: minimizing wants c'd < 0.
    double v = r.range(1, 6) * (p.maximize ? 1 : -1) * dir;
    p.c[ray] = v;
  }
  if (planted && sh != shape::infeasible) p.planted = x0;
  p.shape = shape_name(sh) + std::string(g.ill ? ", scaled" : "");
  return p;
}
