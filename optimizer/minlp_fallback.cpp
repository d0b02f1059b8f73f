#include "optimizer/minlp_fallback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "optimizer/minlp_incumbent.h"
#include "optimizer/qp_engine.h"
#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

struct node {
  std::vector<double> lb, ub;
};

// The model's bounds and objective, put back however the search ends.
class model_guard {
 public:
  explicit model_guard(XPRSprob p) : p_(p), saved_(p->m), res_(p->res), cb_(p->cb), log_(p->log) {
    // The chain's notes on each node are not the search's.
    p->cb = nullptr;
    p->log = nullptr;
  }
  ~model_guard() {
    p_->m = std::move(saved_);
    p_->res = std::move(res_);
    p_->cb = cb_;
    p_->log = log_;
  }

 private:
  XPRSprob p_;
  model saved_;
  results res_;
  XPRSmessagecb cb_;
  std::FILE* log_;
};

enum class node_end { optimal, infeasible, unbounded, unknown };

// Row entries by row, for the bound tightening of each node.
using node_rows = std::vector<std::vector<std::pair<int, double>>>;

node_rows rows_of(const model& m) {
  node_rows rows(m.nrows);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k)
      rows[m.rowind[k]].push_back({j, m.val[k]});
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k)
      rows[m.loaded_rows + r].push_back({m.add_col[k], m.add_val[k]});
  return rows;
}

// Rows left with one unfixed column become its bounds, and rows with none
// are checked and dropped: the engines fail on such nodes (Ipopt counts
// the redundant equations and refuses "too few degrees of freedom"). Each
// step is implied by the node's rows, so the node is the same problem.
// False when the node has no point.
bool tighten(const model& m, const node_rows& rows, double ptol, double inttol, node& nd,
             std::vector<char>& drop) {
  drop.assign(m.nrows, 0);
  for (int pass = 0; pass < 20; ++pass) {
    bool changed = false;
    for (int i = 0; i < m.nrows; ++i) {
      if (drop[i] || m.rowtype[i] == 'N') continue;
      double lo = m.row_lower(i), up = m.row_upper(i), fixed = 0;
      int free_col = -1, free_count = 0;
      double a = 0;
      for (auto [j, v] : rows[i]) {
        if (v == 0) continue;
        if (nd.lb[j] == nd.ub[j]) {
          fixed += v * nd.lb[j];
        } else {
          free_col = j;
          a = v;
          ++free_count;
        }
      }
      if (free_count > 1) continue;
      if (free_count == 0) {
        if (fixed < lo - ptol * (1 + std::fabs(lo)) || fixed > up + ptol * (1 + std::fabs(up)))
          return false;
        drop[i] = 1;
        continue;
      }
      double from_lo = lo == -kInf ? -kInf * a : (lo - fixed) / a;
      double from_up = up == kInf ? kInf * a : (up - fixed) / a;
      double l = a > 0 ? from_lo : from_up, u = a > 0 ? from_up : from_lo;
      int j = free_col;
      if (m.coltype[j] != 'C') {
        if (l != -kInf) l = std::ceil(l - inttol);
        if (u != kInf) u = std::floor(u + inttol);
      }
      nd.lb[j] = std::max(nd.lb[j], l);
      nd.ub[j] = std::min(nd.ub[j], u);
      if (nd.lb[j] > nd.ub[j]) {
        if (nd.lb[j] - nd.ub[j] > ptol * (1 + std::fabs(nd.ub[j]))) return false;
        nd.lb[j] = nd.ub[j];
      }
      drop[i] = 1;
      changed = true;
    }
    if (!changed) break;
  }
  return true;
}

node_end solve_node(XPRSprob p, const quad_verdict& v, const model& m0, const node_rows& rows,
                    node& n, std::vector<double>& x) {
  std::vector<char> drop;
  if (!tighten(m0, rows, ipopt_primal_tol(p), p->ctl.d(XPRS_MIPTOL), n, drop))
    return node_end::infeasible;
  model& m = p->m;
  m.lb = n.lb;
  m.ub = n.ub;
  for (int i = 0; i < m.nrows; ++i)
    if (drop[i]) m.rowtype[i] = 'N';
  p->res = results{};
  p->start.basis = false;
  // Clp's primal simplex can hang or abort on these; the chain's next stage
  // is the one it takes after a failed primal solve.
  solve_qp_from(p, v, next_qp_stage(m, qp_stage::primal), nullptr);
  m.lb = m0.lb;
  m.ub = m0.ub;
  m.rowtype = m0.rowtype;
  const results& r = p->res;
  if (r.lpstatus == 2) return node_end::infeasible;
  if (r.lpstatus == 5) return node_end::unbounded;
  if (r.lpstatus != 1 || static_cast<int>(r.x.size()) != m.ncols) return node_end::unknown;
  x = r.x;
  return node_end::optimal;
}

}  // namespace

bool checked_search_applies(const model& m, const quad_verdict& v) {
  for (const row_form& f : v.rows.forms)
    if (!f.q.empty() && m.rowtype[f.row] != 'N') return false;
  return m.qrows.empty() && m.settype.empty() && m.ind_row.empty();
}

checked_search search_checked(XPRSprob p, const quad_verdict& v, const nlp_model& nlp,
                              stop_state& stop, bool feasibility, const std::vector<double>& seed,
                              long node_limit) {
  checked_search out;
  if (!feasibility && static_cast<int>(seed.size()) == p->m.ncols &&
      acceptable_incumbent(p, nlp, seed.data())) {
    out.x = seed;
    out.f = nlp.f(seed.data());
  }
  model_guard guard(p);
  const model& m0 = p->m;  // bounds and rows restored after each node
  int n = m0.ncols;
  double inttol = p->ctl.d(XPRS_MIPTOL);
  double absgap = feasibility ? 0 : std::max(p->ctl.d(XPRS_MIPABSSTOP), 0.0);
  double relgap = feasibility ? 0 : std::max(p->ctl.d(XPRS_MIPRELSTOP), 0.0);
  if (feasibility) {
    std::fill(p->m.obj.begin(), p->m.obj.end(), 0.0);
    p->m.qobj1.clear();
    p->m.qobj2.clear();
    p->m.qobjv.clear();
  }
  // The problem as loaded (its objective dropped for a feasibility search).
  const model base = p->m;
  node_rows rows = rows_of(base);
  std::vector<node> open{{m0.lb, m0.ub}};
  bool complete = true;
  std::vector<double> x;
  while (!open.empty()) {
    if (out.nodes >= node_limit || stop.must_stop()) {
      complete = false;
      break;
    }
    node nd = std::move(open.back());
    open.pop_back();
    ++out.nodes;
    node_end e = solve_node(p, v, base, rows, nd, x);
    if (e == node_end::infeasible) continue;
    if (e == node_end::unbounded) {
      out.unbounded_node = true;
      complete = false;
      break;
    }
    if (e == node_end::unknown) {
      complete = false;
      continue;
    }
    double fx = feasibility ? 0 : nlp.f(x.data());
    if (!out.x.empty() &&
        fx >= out.f - std::max(absgap, relgap * std::fabs(out.f)) - 1e-9 * (1 + std::fabs(out.f)))
      continue;  // no better than the incumbent
    int pick = -1;
    double worst = inttol;
    bool all_fixed = true;
    for (int j = 0; j < n; ++j) {
      if (!integer_column(m0, j)) continue;
      double frac = std::fabs(x[j] - std::round(x[j]));
      if (frac > worst) {
        worst = frac;
        pick = j;
      }
      if (nd.lb[j] != nd.ub[j]) all_fixed = false;
    }
    if (pick < 0) {
      if (!all_fixed) {
        // Integral within tolerance: solved again with the integers fixed,
        // so that the point reported has them exact.
        node fixed = nd;
        for (int j = 0; j < n; ++j)
          if (integer_column(m0, j)) fixed.lb[j] = fixed.ub[j] = std::round(x[j]);
        open.push_back(std::move(fixed));
        continue;
      }
      for (int j = 0; j < n; ++j)
        if (integer_column(m0, j)) x[j] = nd.lb[j];
      if (!acceptable_incumbent(p, nlp, x.data())) {
        complete = false;
        continue;
      }
      out.x = x;
      out.f = nlp.f(x.data());
      if (feasibility) break;
      continue;
    }
    node down = nd, up = std::move(nd);
    down.ub[pick] = std::floor(x[pick]);
    up.lb[pick] = std::ceil(x[pick]);
    // Depth first, the nearer side first.
    bool up_first = x[pick] - down.ub[pick] > 0.5;
    node& later = up_first ? down : up;
    node& sooner = up_first ? up : down;
    open.push_back(std::move(later));
    open.push_back(std::move(sooner));
  }
  if (feasibility && !out.x.empty())
    out.status = 4;
  else if (complete)
    out.status = out.x.empty() ? 5 : 6;
  else
    out.status = out.x.empty() ? 3 : 4;
  return out;
}

}  // namespace opt
