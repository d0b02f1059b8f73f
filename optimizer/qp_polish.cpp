/*
 * Moves a nearly optimal point onto a guessed optimal face and keeps it only if it proves optimal
 * there. polish_qp_point marks each column and row as free or held at a limit, solves the
 * resulting linear system with solve_dense, and changes one mark per round until the multiplier
 * signs and the limits agree. Only then do the feasibility, objective, exact_complementarity and
 * kkt_failure tests run, and x and y are overwritten after the last of them; on a false return
 * both are as they came in. Throughout, a reduced cost is g - A'y: positive belongs to a lower
 * limit, negative to an upper one.
 */
#include "optimizer/qp_polish.h"

#include <algorithm>
#include <cmath>

namespace opt {
namespace {

// K z = b (K k by k, row-major) by elimination with complete pivoting. A
// pivot below 1e-11 of the largest entry ends it: the remaining unknowns
// are 0 and their equations are left to the checks on the result.
std::vector<double> solve_dense(std::vector<double> K, std::vector<double> b, int k) {
  // perm[s] is the original index of the unknown now in column s. Row swaps need no such record,
  // because b is swapped along with K.
  std::vector<int> perm(k);
  for (int i = 0; i < k; ++i) perm[i] = i;
  double kmax = 0;
  for (double v : K) kmax = std::fmax(kmax, std::fabs(v));
  int rank = 0;
  for (int s = 0; s < k; ++s) {
    int pi = s, pj = s;
    double best = 0;
    for (int i = s; i < k; ++i)
      for (int j = s; j < k; ++j)
        if (std::fabs(K[i * k + j]) > best) best = std::fabs(K[i * k + j]), pi = i, pj = j;
    // Dependent rows on the face make K singular, and dividing by a rounding residue would blow up
    // the answer. With a largest entry of 4, a pivot has to exceed 4e-11.
    if (best <= 1e-11 * kmax || best == 0) break;
    if (pi != s) {
      for (int j = 0; j < k; ++j) std::swap(K[pi * k + j], K[s * k + j]);
      std::swap(b[pi], b[s]);
    }
    if (pj != s) {
      for (int i = 0; i < k; ++i) std::swap(K[i * k + pj], K[i * k + s]);
      std::swap(perm[pj], perm[s]);
    }
    for (int i = s + 1; i < k; ++i) {
      double f = K[i * k + s] / K[s * k + s];
      if (f == 0) continue;
      for (int j = s; j < k; ++j) K[i * k + j] -= f * K[s * k + j];
      b[i] -= f * b[s];
    }
    rank = s + 1;
  }
  std::vector<double> z(k, 0.0), out(k, 0.0);
  // Back substitution over the eliminated part only; unknowns from rank on stay 0 and so add
  // nothing to the sums.
  for (int s = rank - 1; s >= 0; --s) {
    double v = b[s];
    for (int j = s + 1; j < rank; ++j) v -= K[s * k + j] * z[j];
    z[s] = v / K[s * k + s];
  }
  for (int s = 0; s < k; ++s) out[perm[s]] = z[s];
  return out;
}

// c'x + 1/2 x'Hx in one pass: with x = 2, c = 1, H = 3 it gives 2 * (1 + 6/2) = 8.
double objective(const qp_data& d, const std::vector<double>& x) {
  std::vector<double> hx(x.size());
  d.h.multiply(x.data(), hx.data());
  double f = 0;
  for (std::size_t j = 0; j < x.size(); ++j) f += x[j] * (d.c[j] + hx[j] / 2);
  return f;
}

}  // namespace

bool exact_complementarity(const model& m, const qp_data& d, const double* x, const double* y,
                           double dtol) {
  const int n = m.ncols, nr = m.nrows;
  std::vector<double> g(n);
  d.h.multiply(x, g.data());
  // Starting at 1 keeps the tolerance absolute for small gradients; with dtol 1e-6 and a largest
  // gradient entry of 50 it becomes 5e-5.
  double scale = 1;
  for (int j = 0; j < n; ++j) {
    g[j] += d.c[j];
    scale = std::fmax(scale, std::fabs(g[j]));
  }
  const double tol = dtol * scale;
  row_lists rows = linear_rows(m);
  std::vector<double> dj = g;
  for (int i = 0; i < nr; ++i)
    for (std::size_t k = 0; k < rows.col[i].size(); ++k)
      dj[rows.col[i][k]] -= rows.val[i][k] * y[i];
  std::vector<double> act = m.activities(x);
  // An infinite limit is never met, so a sizeable multiplier that points at a missing bound or
  // side fails the test.
  auto on = [](double v, double b) {
    return std::isfinite(b) && std::fabs(v - b) <= 1e-9 * (1 + std::fabs(b));
  };
  for (int j = 0; j < n; ++j)
    if (std::fabs(dj[j]) > tol && !on(x[j], dj[j] > 0 ? m.lb[j] : m.ub[j])) return false;
  for (int i = 0; i < nr; ++i)
    if (std::fabs(y[i]) > tol && !on(act[i], y[i] > 0 ? m.row_lower(i) : m.row_upper(i)))
      return false;
  return true;
}

bool polish_qp_point(const model& m, const qp_data& d, std::vector<double>& x,
                     std::vector<double>& y, double ptol, double dtol, int max_size) {
  const int n = m.ncols, nr = m.nrows;
  // The system below can have n + nr unknowns, its storage grows with the square of that and its
  // elimination with the cube, hence the size limit.
  if (n + nr > max_size || static_cast<int>(x.size()) != n || static_cast<int>(y.size()) != nr)
    return false;
  row_lists rows = linear_rows(m);
  // H in full, both triangles, so that any pair of free columns can be looked up directly. Entries
  // are assigned, not added, which keeps the diagonal from doubling.
  std::vector<double> hd(static_cast<std::size_t>(n) * n, 0.0);
  for (int j = 0; j < d.h.n; ++j)
    for (int k = d.h.start[j]; k < d.h.start[j + 1]; ++k) {
      hd[static_cast<std::size_t>(d.h.row[k]) * n + j] = d.h.val[k];
      hd[static_cast<std::size_t>(j) * n + d.h.row[k]] = d.h.val[k];
    }
  auto gradient = [&](const std::vector<double>& z, const std::vector<double>& w,
                      std::vector<double>& g, std::vector<double>& dj) {
    g.assign(n, 0.0);
    d.h.multiply(z.data(), g.data());
    for (int j = 0; j < n; ++j) g[j] += d.c[j];
    dj = g;
    for (int i = 0; i < nr; ++i)
      for (std::size_t k = 0; k < rows.col[i].size(); ++k)
        dj[rows.col[i][k]] -= rows.val[i][k] * w[i];
  };
  std::vector<double> g, dj;
  gradient(x, y, g, dj);
  double scale = 1;
  for (double v : g) scale = std::fmax(scale, std::fabs(v));
  const double tol = dtol * scale;
  // mult is passed so that a positive value presses against the limit. With ptol 1e-6, a column
  // 0.001 above a lower bound of 0 counts as on it when its reduced cost is 0.02, but not when it
  // is 0.0001.
  auto near = [&](double dist, double b, double mult) {
    return dist <= ptol * (1 + std::fabs(b)) || dist < mult;
  };

  // The face: -1 at the lower bound or side, 1 at the upper, 2 fixed or an
  // equation, 0 free. Near a bound means closer than its multiplier's size.
  std::vector<int> col(n, 0), row(nr, 0);
  for (int j = 0; j < n; ++j) {
    double lo = m.lb[j], up = m.ub[j];
    if (lo == up)
      col[j] = 2;
    else if (lo != -kInf && near(x[j] - lo, lo, dj[j]))
      col[j] = -1;
    else if (up != kInf && near(up - x[j], up, -dj[j]))
      col[j] = 1;
  }
  std::vector<double> act = m.activities(x.data());
  for (int i = 0; i < nr; ++i) {
    double lo = m.row_lower(i), up = m.row_upper(i);
    if (lo == -kInf && up == kInf) continue;
    if (lo == up)
      row[i] = 2;
    else if (lo != -kInf && near(act[i] - lo, lo, y[i]))
      row[i] = -1;
    else if (up != kInf && near(up - act[i], up, -y[i]))
      row[i] = 1;
  }
  const double f0 = objective(d, x);
  // Each round restarts from the incoming x and differs from the last only in the face. The cap
  // also ends a face that keeps cycling.
  for (int round = 0; round < 10; ++round) {
    std::vector<double> xn = x;
    std::vector<int> free_cols, face_rows, at(n, -1);
    for (int j = 0; j < n; ++j) {
      if (col[j] == 0) {
        at[j] = static_cast<int>(free_cols.size());
        free_cols.push_back(j);
      } else {
        // Fixed columns (2) take the lower bound too, which equals their upper one.
        xn[j] = col[j] == 1 ? m.ub[j] : m.lb[j];
      }
    }
    for (int i = 0; i < nr; ++i)
      if (row[i] != 0) face_rows.push_back(i);
    const int nf = static_cast<int>(free_cols.size()), k = nf + static_cast<int>(face_rows.size());
    // Taken after the held columns were put on their bounds, so the right-hand side already
    // accounts for those moves and the system solves for the free columns alone.
    std::vector<double> gn(n);
    d.h.multiply(xn.data(), gn.data());
    std::vector<double> actn = m.activities(xn.data());
    // [H_FF -A_SF'; A_SF 0] (dx, y_S) = (-g_F, b_S - A_S x).
    std::vector<double> K(static_cast<std::size_t>(k) * k, 0.0), rhs(k, 0.0);
    for (int p = 0; p < nf; ++p) {
      for (int q = 0; q < nf; ++q)
        K[p * k + q] = hd[static_cast<std::size_t>(free_cols[p]) * n + free_cols[q]];
      rhs[p] = -(gn[free_cols[p]] + d.c[free_cols[p]]);
    }
    for (int t = 0; t < static_cast<int>(face_rows.size()); ++t) {
      int i = face_rows[t];
      for (std::size_t e = 0; e < rows.col[i].size(); ++e)
        if (int p = at[rows.col[i][e]]; p >= 0) {
          // The minus sign comes from stationarity, g + H dx - A'y = 0, and makes the unknowns y
          // themselves rather than -y. Adding instead of assigning sums repeated entries of a
          // column in one row.
          K[p * k + nf + t] -= rows.val[i][e];
          K[(nf + t) * k + p] += rows.val[i][e];
        }
      rhs[nf + t] = (row[i] == 1 ? m.row_upper(i) : m.row_lower(i)) - actn[i];
    }
    std::vector<double> z = solve_dense(std::move(K), std::move(rhs), k);
    for (int p = 0; p < nf; ++p) xn[free_cols[p]] += z[p];
    std::vector<double> yn(nr, 0.0);
    // Rows off the face keep a dual of 0, as complementarity demands.
    for (int t = 0; t < static_cast<int>(face_rows.size()); ++t) yn[face_rows[t]] = z[nf + t];
    std::vector<double> djn;
    gradient(xn, yn, gn, djn);
    // A multiplier of the wrong sign: that bound or row leaves the face.
    double worst = tol;
    int wc = -1, wr = -1;
    // Columns and rows compete for the same worst value, so at most one of wc and wr is set. Marks
    // of 2 are not tested: an equation's multiplier may have either sign. Only one leaves at a
    // time because the others' multipliers change with the next solve.
    for (int j = 0; j < n; ++j)
      if ((col[j] == -1 && -djn[j] > worst) || (col[j] == 1 && djn[j] > worst))
        worst = std::fabs(djn[j]), wc = j, wr = -1;
    for (int i = 0; i < nr; ++i)
      if ((row[i] == -1 && -yn[i] > worst) || (row[i] == 1 && yn[i] > worst))
        worst = std::fabs(yn[i]), wr = i, wc = -1;
    if (wc >= 0) {
      col[wc] = 0;
      continue;
    }
    if (wr >= 0) {
      row[wr] = 0;
      continue;
    }
    // A free column or row that left its limits joins the face there.
    actn = m.activities(xn.data());
    double out = 0;
    int oc = -1, orow = -1, oside = 0;
    // The excess is relative, so that columns and rows can be compared: 8.9 against a lower limit
    // of 9 gives 0.1 / 10 = 0.01. Within ptol it returns 0 and leaves side alone.
    auto beyond = [&](double v, double lo, double up, int& side) {
      double e = 0;
      if (lo != -kInf && lo - v > ptol * (1 + std::fabs(lo)))
        e = (lo - v) / (1 + std::fabs(lo)), side = -1;
      if (up != kInf && v - up > ptol * (1 + std::fabs(up)))
        e = (v - up) / (1 + std::fabs(up)), side = 1;
      return e;
    };
    for (int j = 0; j < n; ++j) {
      int side = 0;
      if (double e = col[j] == 0 ? beyond(xn[j], m.lb[j], m.ub[j], side) : 0; e > out)
        out = e, oc = j, orow = -1, oside = side;
    }
    for (int i = 0; i < nr; ++i) {
      int side = 0;
      if (double e = row[i] == 0 ? beyond(actn[i], m.row_lower(i), m.row_upper(i), side) : 0;
          e > out)
        out = e, orow = i, oc = -1, oside = side;
    }
    if (oc >= 0) {
      col[oc] = oside;
      continue;
    }
    if (orow >= 0) {
      row[orow] = oside;
      continue;
    }
    if (!point_feasible(m, xn.data(), ptol)) return false;
    // Measured against the incoming point, not the previous round: from f0 = 99 with dtol 1e-6, up
    // to 99.0001 passes.
    if (objective(d, xn) > f0 + dtol * (1 + std::fabs(f0))) return false;
    if (!exact_complementarity(m, d, xn.data(), yn.data(), dtol)) return false;
    if (!kkt_failure(m, d, xn.data(), yn.data(), ptol, dtol).empty()) return false;
    x = std::move(xn);
    y = std::move(yn);
    return true;
  }
  return false;
}

}  // namespace opt
