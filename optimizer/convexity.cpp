#include "optimizer/convexity.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace opt {
namespace {

constexpr double kPivotTol = 1e-9;    // negative pivot, relative to the row's scale
constexpr double kZeroRowTol = 1e-7;  // what is left beside a zero pivot
// Once the cheapest pivot would touch this many others, the remainder is
// dense enough to eliminate as a dense matrix.
constexpr int kDenseDegree = 64;
constexpr int kDenseMax = 4000;  // the largest dense remainder (128 MB)
// From this size on a dense remainder tries the Cholesky factorization.
constexpr int kCholeskyMin = 200;

dense_cholesky_fn g_cholesky = nullptr;

class eliminator {
 public:
  explicit eliminator(const sym_matrix& m) {
    cols_ = m.touched();
    int k = static_cast<int>(cols_.size());
    std::vector<int> local(m.n, -1);
    for (int a = 0; a < k; ++a) local[cols_[a]] = a;
    diag_.assign(k, 0.0);
    scale_.assign(k, 0.0);
    adj_.resize(k);
    for (int j = 0; j < m.n; ++j)
      for (int e = m.start[j]; e < m.start[j + 1]; ++e) {
        int a = local[m.row[e]], b = local[j];
        double v = m.val[e];
        scale_[a] = std::max(scale_[a], std::fabs(v));
        scale_[b] = std::max(scale_[b], std::fabs(v));
        if (a == b) {
          diag_[a] += v;
        } else {
          adj_[a].push_back({b, v});
          adj_[b].push_back({a, v});
        }
      }
    alive_.assign(k, 1);
    where_.assign(k, -1);
    left_ = k;
  }

  bool run() {
    using entry = std::pair<int, int>;  // degree, node
    std::priority_queue<entry, std::vector<entry>, std::greater<>> order;
    for (int a = 0; a < static_cast<int>(adj_.size()); ++a)
      order.push({static_cast<int>(adj_[a].size()), a});
    while (!order.empty()) {
      auto [deg, a] = order.top();
      order.pop();
      if (!alive_[a] || deg != static_cast<int>(adj_[a].size())) continue;
      if (deg >= kDenseDegree && left_ <= kDenseMax) return dense_rest();
      if (!eliminate(a)) return false;
      for (auto& [b, v] : pivot_row_) order.push({static_cast<int>(adj_[b].size()), b});
    }
    return true;
  }

 private:
  double tol(int a) const { return kPivotTol * scale_[a]; }
  bool negligible(double v, int a, int b) const {
    return std::fabs(v) <= kZeroRowTol * std::sqrt(scale_[a] * scale_[b]);
  }

  // One pivot of the sparse part: its row leaves the matrix and updates the
  // rows of its neighbours (fill included).
  bool eliminate(int a) {
    double d = diag_[a];
    if (d < -tol(a)) return false;
    pivot_row_ = std::move(adj_[a]);
    adj_[a].clear();
    alive_[a] = 0;
    --left_;
    for (auto& [b, v] : pivot_row_) {
      auto& row = adj_[b];
      row.erase(std::find_if(row.begin(), row.end(), [&](const auto& e) { return e.first == a; }));
    }
    if (d <= tol(a)) {
      for (auto& [b, v] : pivot_row_)
        if (!negligible(v, a, b)) return false;
      return true;
    }
    for (auto& [b, vb] : pivot_row_) {
      auto& row = adj_[b];
      for (int e = 0; e < static_cast<int>(row.size()); ++e) where_[row[e].first] = e;
      diag_[b] -= vb * vb / d;
      for (auto& [c, vc] : pivot_row_) {
        if (c == b) continue;
        double upd = -vb * vc / d;
        if (where_[c] >= 0)
          row[where_[c]].second += upd;
        else
          row.push_back({c, upd});
      }
      for (auto& e : row) where_[e.first] = -1;
    }
    return true;
  }

  // The remainder as a dense matrix, pivoting on the largest relative
  // diagonal: when none is positive, what is left must be zero. Only the
  // lower triangle is kept up to date.
  bool dense_rest() {
    std::vector<int> nodes;
    for (int a = 0; a < static_cast<int>(alive_.size()); ++a)
      if (alive_[a]) nodes.push_back(a);
    int k = static_cast<int>(nodes.size());
    std::vector<int> pos(alive_.size(), -1);
    for (int p = 0; p < k; ++p) pos[nodes[p]] = p;
    std::vector<double> A(static_cast<std::size_t>(k) * k, 0.0);
    auto at = [&](int r, int c) -> double& {
      return r >= c ? A[static_cast<std::size_t>(r) * k + c]
                    : A[static_cast<std::size_t>(c) * k + r];
    };
    std::vector<double> sc(k);
    for (int p = 0; p < k; ++p) {
      at(p, p) = diag_[nodes[p]];
      for (auto& [b, v] : adj_[nodes[p]]) at(p, pos[b]) = v;
      sc[p] = scale_[nodes[p]];
    }
    if (g_cholesky && k >= kCholeskyMin) {
      std::vector<double> factor(A);
      if (g_cholesky(k, factor.data())) return true;
    }
    std::vector<double> col(k);
    for (int s = 0; s < k; ++s) {
      int r = s;
      for (int p = s; p < k; ++p) {
        if (at(p, p) < -kPivotTol * sc[p]) return false;
        if (at(p, p) / sc[p] > at(r, r) / sc[r]) r = p;
      }
      if (r != s) swap_dense(A, k, s, r, sc);
      double d = at(s, s);
      if (d <= kPivotTol * sc[s]) {
        for (int p = s; p < k; ++p)
          for (int q = s; q < p; ++q)
            if (std::fabs(at(p, q)) > kZeroRowTol * std::sqrt(sc[p] * sc[q])) return false;
        return true;
      }
      for (int p = s + 1; p < k; ++p) col[p] = at(p, s);
      for (int p = s + 1; p < k; ++p) {
        double f = col[p] / d;
        if (f == 0) continue;
        double* row = &A[static_cast<std::size_t>(p) * k];
        for (int q = s + 1; q <= p; ++q) row[q] -= f * col[q];
      }
    }
    return true;
  }

  // Symmetric exchange of positions s < r in the lower triangle.
  static void swap_dense(std::vector<double>& A, int k, int s, int r, std::vector<double>& sc) {
    auto L = [&](int i, int j) -> double& {
      return i >= j ? A[static_cast<std::size_t>(i) * k + j]
                    : A[static_cast<std::size_t>(j) * k + i];
    };
    for (int j = 0; j < k; ++j) {
      if (j == s || j == r) continue;
      std::swap(L(s, j), L(r, j));
    }
    std::swap(L(s, s), L(r, r));
    std::swap(sc[s], sc[r]);
  }

  std::vector<int> cols_;
  std::vector<double> diag_, scale_;
  std::vector<std::vector<std::pair<int, double>>> adj_;
  std::vector<std::pair<int, double>> pivot_row_;
  std::vector<char> alive_;
  std::vector<int> where_;
  int left_ = 0;
};

}  // namespace

void use_dense_cholesky(dense_cholesky_fn f) { g_cholesky = f; }

bool positive_semidefinite(const sym_matrix& m) {
  if (m.empty()) return true;
  eliminator e(m);
  return e.run();
}

}  // namespace opt
