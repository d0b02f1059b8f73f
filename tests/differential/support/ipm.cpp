/*
 * Solves a small convex problem by a primal-dual interior-point iteration in long double. Fixed
 * columns and rows with a finite side become equations over z = (x, w), where w holds the
 * activities of inequality rows, which leaves simple bounds on z. A pass computes residuals, tests
 * them, builds a Newton system, solves it with solve_dense and takes a damped step that stays
 * strictly inside the bounds. The result carries the last iterate even when converged is false.
 */
#include "ipm.h"

#include <algorithm>
#include <cmath>

namespace {

using ld = long double;
using vec = std::vector<ld>;

// Solves K s = b in place by elimination with partial pivoting.
bool solve_dense(std::vector<vec>& k, vec& b) {
  // K is scratch space and b ends up holding the solution, so the caller has to build both afresh
  // for the next solve.
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t piv = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(k[r][c]) > std::fabs(k[piv][c])) piv = r;
    if (k[piv][c] == 0) return false;
    std::swap(k[piv], k[c]);
    std::swap(b[piv], b[c]);
    for (std::size_t r = c + 1; r < n; ++r) {
      ld f = k[r][c] / k[c][c];
      if (f == 0) continue;
      for (std::size_t j = c; j < n; ++j) k[r][j] -= f * k[c][j];
      b[r] -= f * b[c];
    }
  }
  // The test sees c before the decrement, so the unsigned index covers n - 1 down to 0 and then
  // stops.
  for (std::size_t c = n; c-- > 0;) {
    ld s = b[c];
    for (std::size_t j = c + 1; j < n; ++j) s -= k[c][j] * b[j];
    b[c] = s / k[c][c];
  }
  return true;
}

}  // namespace

ipm_result solve_ipm(const problem& p) {
  const int n = p.n;
  const ld sign = p.maximize ? -1 : 1;  // minimize sign * objective
  // z = (x, w): w are the values of rows with two distinct sides or one.
  std::vector<int> wrow;  // row of each w
  // One of three forms: x[col] = rhs for a fixed column, row value = rhs for an equality row, or
  // row value - z[w] = 0 for an inequality row.
  struct eq_t {
    int row;  // -1: fixed column
    int col;  // fixed column
    int w;    // index into z of the row's w, or -1 (equality row)
    ld rhs;
  };
  std::vector<eq_t> eqs;
  for (int j = 0; j < n; ++j)
    if (p.lo[j] == p.up[j]) eqs.push_back({-1, j, -1, p.lo[j]});
  for (int i = 0; i < p.m; ++i) {
    bool hl = std::isfinite(p.rlo[i]), hu = std::isfinite(p.rup[i]);
    if (!hl && !hu) continue;
    if (p.rlo[i] == p.rup[i]) {
      eqs.push_back({i, -1, -1, p.rlo[i]});
    } else {
      // For example, 2 <= x0 + x1 <= 5 becomes x0 + x1 - w = 0 with w in 2..5.
      eqs.push_back({i, -1, n + int(wrow.size()), 0});
      wrow.push_back(i);
    }
  }
  const int N = n + int(wrow.size()), M = int(eqs.size());
  vec lo(N), up(N);
  for (int j = 0; j < n; ++j) {
    // A fixed column has no interior, and its zero slack would become a divisor below. Its
    // equation holds it in place, so its bounds are lifted here.
    bool fixed = p.lo[j] == p.up[j];
    lo[j] = fixed ? -INFINITY : p.lo[j];
    up[j] = fixed ? INFINITY : p.up[j];
  }
  for (std::size_t k = 0; k < wrow.size(); ++k) {
    lo[n + k] = p.rlo[wrow[k]];
    up[n + k] = p.rup[wrow[k]];
  }

  ld scale = 1;
  for (double v : p.c) scale = std::max(scale, (ld)std::fabs(v));
  vec z(N), y(M, 0), vl(N, 0), vu(N, 0);
  for (int k = 0; k < N; ++k) {
    // Slacks are divisors, so the start lies strictly inside: a lone lower bound of 3 starts at 4,
    // one of -10 at 0. A multiplier without a finite bound stays zero throughout.
    bool hl = std::isfinite(lo[k]), hu = std::isfinite(up[k]);
    if (hl && hu)
      z[k] = (lo[k] + up[k]) / 2;
    else if (hl)
      z[k] = std::max(lo[k] + 1, (ld)0);
    else if (hu)
      z[k] = std::min(up[k] - 1, (ld)0);
    else
      z[k] = 0;
    if (hl) vl[k] = scale;
    if (hu) vu[k] = scale;
  }
  int nb = 0;
  for (int k = 0; k < N; ++k) nb += std::isfinite(lo[k]) + std::isfinite(up[k]);

  ld datamax = 1;
  for (const auto& r : p.a)
    for (double v : r) datamax = std::max(datamax, (ld)std::fabs(v));
  for (int i = 0; i < p.m; ++i)
    for (double b : {p.rlo[i], p.rup[i]})
      if (std::isfinite(b)) datamax = std::max(datamax, (ld)std::fabs(b));

  // Returns a'x + x'Qx / 2 and, if grad is not null, sets it to a + Qx, which is the gradient for
  // a symmetric Q.
  auto row_value = [&](int i, const vec& x, vec* grad) {
    ld s = 0;
    for (int j = 0; j < n; ++j) s += (ld)p.a[i][j] * x[j];
    if (grad)
      for (int j = 0; j < n; ++j) (*grad)[j] = p.a[i][j];
    if (!p.q[i].empty())
      for (int j = 0; j < n; ++j) {
        ld qx = 0;
        for (int k = 0; k < n; ++k) qx += (ld)p.q[i][j][k] * x[k];
        s += x[j] * qx / 2;
        if (grad) (*grad)[j] += qx;
      }
    return s;
  };

  ipm_result res;
  const int K = N + M;
  ld sigma = 0.2, rp_mark = 0;
  for (int it = 0; it < 200; ++it) {
    res.iterations = it;
    // Residuals and the Jacobian of the equations.
    std::vector<vec> jac(M, vec(N, 0));
    vec rp(M), g(N, 0);
    for (int e = 0; e < M; ++e) {
      const eq_t& q = eqs[e];
      if (q.row < 0) {
        jac[e][q.col] = 1;
        rp[e] = z[q.col] - q.rhs;
        continue;
      }
      vec grad(n);
      ld v = row_value(q.row, z, &grad);
      for (int j = 0; j < n; ++j) jac[e][j] = grad[j];
      if (q.w >= 0)
        jac[e][q.w] = -1, rp[e] = v - z[q.w];
      else
        rp[e] = v - q.rhs;
    }
    for (int j = 0; j < n; ++j) {
      ld s = p.c[j];
      if (!p.h.empty())
        for (int k = 0; k < n; ++k) s += (ld)p.h[j][k] * z[k];
      g[j] = sign * s;
    }
    vec rd(N);
    for (int k = 0; k < N; ++k) {
      ld s = g[k] - vl[k] + vu[k];
      for (int e = 0; e < M; ++e) s += jac[e][k] * y[e];
      rd[k] = s;
    }
    ld gap = 0;
    for (int k = 0; k < N; ++k) {
      if (std::isfinite(lo[k])) gap += (z[k] - lo[k]) * vl[k];
      if (std::isfinite(up[k])) gap += (up[k] - z[k]) * vu[k];
    }
    // The average slack times multiplier over all finite bounds; sigma * mu is the value the next
    // step aims at.
    ld mu = nb ? gap / nb : 0;
    ld rpn = 0, rdn = 0;
    for (ld v : rp) rpn = std::max(rpn, std::fabs(v));
    for (ld v : rd) rdn = std::max(rdn, std::fabs(v));
    ld fval = 0;
    {
      std::vector<double> xd(n);
      for (int j = 0; j < n; ++j) xd[j] = double(z[j]);
      fval = p.objective(xd);
    }
    if (rpn <= 1e-11L * datamax && rdn <= 1e-11L * scale && gap <= 1e-11L * (1 + std::fabs(fval))) {
      res.converged = true;
      break;
    }
    // Newton system.
    std::vector<vec> kk(K, vec(K, 0));
    vec rhs(K, 0);
    ld mut = sigma * mu;
    for (int j = 0; j < n; ++j) {
      if (!p.h.empty())
        for (int k = 0; k < n; ++k) kk[j][k] += sign * (ld)p.h[j][k];
    }
    for (int e = 0; e < M; ++e) {
      const eq_t& q = eqs[e];
      if (q.row >= 0 && !p.q[q.row].empty())
        for (int j = 0; j < n; ++j)
          for (int k = 0; k < n; ++k) kk[j][k] += y[e] * (ld)p.q[q.row][j][k];
    }
    // Bound multipliers are eliminated: with slack s, dvl = mut / s - vl - (vl / s) * dz, so vl /
    // s joins the diagonal and mut / s - vl the right side. The step code below recovers dvl from
    // the same formula, so the two must change together. Upper bounds mirror the signs.
    for (int k = 0; k < N; ++k) {
      ld r = -rd[k];
      if (std::isfinite(lo[k])) {
        ld s = z[k] - lo[k];
        kk[k][k] += vl[k] / s;
        r += mut / s - vl[k];
      }
      if (std::isfinite(up[k])) {
        ld s = up[k] - z[k];
        kk[k][k] += vu[k] / s;
        r -= mut / s - vu[k];
      }
      // This term and its negative twin in the equation block put something nonzero on the
      // diagonal for free columns without curvature and for dependent equations.
      kk[k][k] += 1e-14L;
      rhs[k] = r;
    }
    for (int e = 0; e < M; ++e) {
      for (int k = 0; k < N; ++k) kk[N + e][k] = kk[k][N + e] = jac[e][k];
      kk[N + e][N + e] = -1e-14L;
      rhs[N + e] = -rp[e];
    }
    if (!solve_dense(kk, rhs)) break;
    vec dz(rhs.begin(), rhs.begin() + N), dy(rhs.begin() + N, rhs.end());
    vec dvl(N, 0), dvu(N, 0);
    // One step length serves z, y and the multipliers, at most 0.995 of the way to the nearest
    // zero: s = 2 and dz = -4 give 0.4975 and leave a slack of 0.01.
    ld alpha = 1;
    for (int k = 0; k < N; ++k) {
      if (std::isfinite(lo[k])) {
        ld s = z[k] - lo[k];
        dvl[k] = mut / s - vl[k] - vl[k] / s * dz[k];
        if (dz[k] < 0) alpha = std::min(alpha, -0.995L * s / dz[k]);
        if (dvl[k] < 0) alpha = std::min(alpha, -0.995L * vl[k] / dvl[k]);
      }
      if (std::isfinite(up[k])) {
        ld s = up[k] - z[k];
        dvu[k] = mut / s - vu[k] + vu[k] / s * dz[k];
        if (dz[k] > 0) alpha = std::min(alpha, 0.995L * s / dz[k]);
        if (dvu[k] < 0) alpha = std::min(alpha, -0.995L * vu[k] / dvu[k]);
      }
    }
    for (int k = 0; k < N; ++k) {
      z[k] += alpha * dz[k];
      vl[k] += alpha * dvl[k];
      vu[k] += alpha * dvu[k];
    }
    for (int e = 0; e < M; ++e) y[e] += alpha * dy[e];
    // After a long step the next target drops sharply; after a short one it stays closer to mu,
    // for more centering.
    sigma = alpha > 0.9L ? 0.02L : alpha > 0.5L ? 0.1L : 0.3L;
    // Rows that no step can satisfy: stop early rather than crawl.
    if (it % 15 == 0) {
      // Over 15 passes the error must fall tenfold unless it is already small: from 5 down to 0.6
      // stops, down to 0.4 goes on.
      if (it > 0 && rpn > 1e-8L * datamax && rpn > 0.1L * rp_mark) break;
      rp_mark = rpn;
    }
  }
  res.x.resize(n);
  for (int j = 0; j < n; ++j) res.x[j] = double(z[j]);
  // The iterate meets fixed values just to within the tolerance. They are set exactly before the
  // objective is evaluated, so the two agree.
  for (const eq_t& q : eqs)
    if (q.row < 0) res.x[q.col] = double(q.rhs);
  res.objective = p.objective(res.x);
  return res;
}
