#include "optimizer/nonlinear/minlp_oa.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "CbcEventHandler.hpp"
#include "CbcModel.hpp"
#include "CoinPackedVector.hpp"
#include "OsiClpSolverInterface.hpp"
#include "OsiRowCut.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/contain.h"
#include "optimizer/minlp_incumbent.h"
#include "optimizer/nonlinear/minlp_polish.h"
#include "optimizer/qp_checks.h"
#include "optimizer/qp_engine.h"

namespace opt {
namespace {

// A positive semidefinite piece 1/2 x'Tx of the objective, T given by its
// lower triangle. When T = w a a' (one direction a), tangents along a are
// known in closed form, which seeds the relaxation.
struct oa_term {
  std::vector<sym_term> t;  // i >= j
  std::vector<int> a_col;   // the direction, when the term has one
  std::vector<double> a_val;
  double w = 0;

  double value(const double* x) const {
    double s = 0;
    for (const sym_term& e : t) s += (e.i == e.j ? 0.5 : 1.0) * e.v * x[e.i] * x[e.j];
    return s;
  }
  void gradient(const double* x, std::map<int, double>& g) const {
    g.clear();
    for (const sym_term& e : t) {
      g[e.i] += e.v * x[e.j];
      if (e.i != e.j) g[e.j] += e.v * x[e.i];
    }
  }
};

// The objective's Hessian split into terms, each with its own epigraph
// column: where a connected block of H is diagonally dominant, one term per
// off-diagonal entry, (|v|/2)(x_i + sign(v) x_j)^2, and one per column for
// what is left of its diagonal (non-negative by the dominance), so that
// tangents approximate one-dimensional parabolas; any other block is one
// term. The terms add up to 1/2 x'Hx exactly (up to rounding).
std::vector<oa_term> split_objective(const sym_matrix& h) {
  int n = h.n;
  std::vector<int> root(n);
  std::iota(root.begin(), root.end(), 0);
  auto find = [&](int a) {
    while (root[a] != a) a = root[a] = root[root[a]];
    return a;
  };
  std::vector<double> diag(n, 0.0), off(n, 0.0);
  std::vector<sym_term> entries;
  for_each_entry(h, [&](int i, int j, double v) {
    entries.push_back({i, j, v});
    if (i == j) {
      diag[i] += v;
    } else {
      off[i] += std::fabs(v);
      off[j] += std::fabs(v);
      root[find(i)] = find(j);
    }
  });
  std::vector<char> dominant(n, 1);
  for (int i = 0; i < n; ++i)
    if (diag[i] - off[i] < 0) dominant[find(i)] = 0;
  std::vector<oa_term> terms;
  std::map<int, oa_term> blocks;
  for (const sym_term& e : entries) {
    int b = find(e.i);
    if (!dominant[b]) {
      blocks[b].t.push_back(e);
    } else if (e.i != e.j) {
      double w = std::fabs(e.v), s = e.v > 0 ? 1 : -1;
      oa_term t;
      t.t = {{e.i, e.i, w}, {e.j, e.j, w}, {e.i, e.j, e.v}};
      t.a_col = {e.i, e.j};
      t.a_val = {1, s};
      t.w = w;
      terms.push_back(std::move(t));
    }
  }
  for (int i = 0; i < n; ++i) {
    double rest = diag[i] - off[i];
    if (dominant[find(i)] && rest > 0) {
      oa_term t;
      t.t = {{i, i, rest}};
      t.a_col = {i};
      t.a_val = {1};
      t.w = rest;
      terms.push_back(std::move(t));
    }
  }
  for (auto& [b, t] : blocks) terms.push_back(std::move(t));
  return terms;
}

// The tangent of term k at x: g'x - t_k <= value(x), loosened by a trace of
// its size so that rounding cannot make it cut into the epigraph.
OsiRowCut tangent(const oa_term& term, int tcol, const double* x, std::map<int, double>& g) {
  term.gradient(x, g);
  CoinPackedVector row;
  double scale = 1;
  for (auto [j, v] : g)
    if (v != 0) {
      row.insert(j, v);
      scale = std::max(scale, std::fabs(v * x[j]));
    }
  row.insert(tcol, -1.0);
  OsiRowCut cut;
  cut.setRow(row);
  cut.setLb(-COIN_DBL_MAX);
  cut.setUb(term.value(x) + 1e-11 * scale);
  cut.setGloballyValid(true);
  return cut;
}

// The terms' tangents along their direction at s: w s a'x - t <= w s^2 / 2.
void seed_tangents(const std::vector<oa_term>& terms, int first_t, const model& m,
                   OsiSolverInterface& si) {
  for (std::size_t k = 0; k < terms.size(); ++k) {
    const oa_term& term = terms[k];
    if (term.a_col.empty()) continue;
    double lo = 0, up = 0;
    for (std::size_t e = 0; e < term.a_col.size(); ++e) {
      int j = term.a_col[e];
      double v = term.a_val[e];
      lo += v > 0 ? v * m.lb[j] : v * m.ub[j];
      up += v > 0 ? v * m.ub[j] : v * m.lb[j];
    }
    if (!std::isfinite(lo) || !std::isfinite(up)) continue;
    for (int q = 0; q <= 4; ++q) {
      double s = lo + (up - lo) * q / 4.0;
      CoinPackedVector row;
      for (std::size_t e = 0; e < term.a_col.size(); ++e)
        if (s != 0) row.insert(term.a_col[e], term.w * s * term.a_val[e]);
      row.insert(first_t + static_cast<int>(k), -1.0);
      double rhs = term.w * s * s / 2;
      si.addRow(row, -COIN_DBL_MAX, rhs + 1e-11 * std::max(1.0, std::fabs(rhs) * 2));
    }
  }
}

// The continuous problem within bounds lo, up by the checked chain,
// quietly; empty unless optimal.
std::vector<double> chain_point(XPRSprob p, const quad_verdict& v, std::vector<double> lo,
                                std::vector<double> up) {
  results saved = p->res;
  XPRSmessagecb cb = p->cb;
  std::FILE* log = p->log;
  bool basis = p->start.basis;
  std::swap(p->m.lb, lo);
  std::swap(p->m.ub, up);
  p->cb = nullptr;
  p->log = nullptr;
  p->res = results{};
  p->start.basis = false;
  solve_qp_from(p, v, next_qp_stage(p->m, qp_stage::primal), nullptr);
  std::vector<double> x;
  if (p->res.lpstatus == 1 && static_cast<int>(p->res.x.size()) == p->m.ncols) x = p->res.x;
  std::swap(p->m.lb, lo);
  std::swap(p->m.ub, up);
  p->res = std::move(saved);
  p->cb = cb;
  p->log = log;
  p->start.basis = basis;
  return x;
}

// What the search knows beyond Cbc: the best exactly solved point, and the
// assignments already solved.
struct oa_state {
  XPRSprob p;
  const quad_verdict& v;
  const nlp_model& nlp;
  stop_state& stop;
  std::vector<int> int_cols;
  std::map<std::vector<double>, std::vector<double>> solved;
  std::vector<double> x;
  double f = kInf;
  int found = 0;

  // The continuous columns at their best for x's integers (Ipopt), solved
  // once per assignment; kept when the point passes the checks and beats
  // the best. Null when the assignment has no such point.
  const std::vector<double>* solve_assignment(const double* lp) {
    int n = p->m.ncols;
    std::vector<double> key;
    for (int j : int_cols) key.push_back(std::round(lp[j]));
    auto [it, fresh] = solved.try_emplace(key);
    std::vector<double>& point = it->second;
    if (!fresh) return point.empty() ? nullptr : &point;
    point.assign(lp, lp + n);
    for (std::size_t k = 0; k < int_cols.size(); ++k) point[int_cols[k]] = key[k];
    for (int j = 0; j < n; ++j) point[j] = std::clamp(point[j], p->m.lb[j], p->m.ub[j]);
    double left = std::isinf(stop.limit) ? 0 : std::max(stop.left(), 0.01);
    // Ipopt directly first; where it fails (rows left without a free
    // column, dependent equations) the checked chain, which sets those aside.
    if (!polish_incumbent(p, nlp, point, left)) by_chain(key, point);
    if (!acceptable_incumbent(p, nlp, point.data())) {
      point.clear();
      return nullptr;
    }
    offer(point);
    return &point;
  }

  // The assignment key solved by the checked chain; point replaced when
  // that is acceptable and better.
  void by_chain(const std::vector<double>& key, std::vector<double>& point) {
    std::vector<double> lo = p->m.lb, up = p->m.ub;
    for (std::size_t k = 0; k < int_cols.size(); ++k) lo[int_cols[k]] = up[int_cols[k]] = key[k];
    std::vector<double> y = chain_point(p, v, lo, up);
    if (y.empty()) return;
    for (std::size_t k = 0; k < int_cols.size(); ++k) y[int_cols[k]] = key[k];
    bool ok = acceptable_incumbent(p, nlp, point.data());
    if (acceptable_incumbent(p, nlp, y.data()) && (!ok || nlp.f(y.data()) < nlp.f(point.data())))
      point = std::move(y);
  }

  void offer(const std::vector<double>& point) {
    double value = nlp.f(point.data());
    if (!(value < f)) return;
    x = point;
    f = value;
    ++found;
    publish_incumbent(x);
  }

  // The best point's assignment once more by the checked chain (Ipopt's
  // point can stop short on flat, badly scaled problems: 4.5e-6 above the
  // optimum of a differential case). True when that improved it.
  bool refine_best() {
    if (x.empty()) return false;
    std::vector<double> key;
    for (int j : int_cols) key.push_back(x[j]);
    std::vector<double> point = x;
    by_chain(key, point);
    double before = f;
    offer(point);
    solved[key] = x;
    return f < before;
  }
};

// Stops the search on an interrupt or at the time limit, and keeps every
// integer point Cbc takes.
class oa_watch : public CbcEventHandler {
 public:
  oa_watch(stop_state* s, std::vector<std::vector<double>>* points) : s_(s), points_(points) {}
  CbcAction event(CbcEvent e) override {
    if ((e == solution || e == heuristicSolution) && model_ && model_->bestSolution())
      points_->emplace_back(model_->bestSolution(), model_->bestSolution() + model_->getNumCols());
    return s_->must_stop() ? stop : noAction;
  }
  CbcEventHandler* clone() const override { return new oa_watch(*this); }

 private:
  stop_state* s_;
  std::vector<std::vector<double>>* points_;
};

}  // namespace

oa_search search_outer_approximation(XPRSprob p, const quad_verdict& v, const nlp_model& nlp,
                                     stop_state& stop) {
  oa_search out;
  const model& m = p->m;
  int n = m.ncols;
  qp_data d = minimized(m);
  std::vector<oa_term> terms = split_objective(d.h);
  // A dense Hessian splits into a term per pair of columns, and tangents
  // approximate it poorly: 40 integer columns with every pair coupled took
  // B-BB 160 s and this search longer. Such problems stay with Bonmin.
  if (terms.size() > 4 * static_cast<std::size_t>(n)) return out;
  std::vector<double> relaxed = chain_point(p, v, m.lb, m.ub);
  if (relaxed.empty() || stop.must_stop()) return out;
  out.relaxation = nlp.f(relaxed.data());

  coin_arrays a = to_coin(m);
  OsiClpSolverInterface si;
  si.loadProblem(a.matrix, a.collb.data(), a.colub.data(), d.c.data(), a.rowlb.data(),
                 a.rowub.data());
  std::vector<int> free_rows;
  for (int i = 0; i < m.nrows; ++i)
    if (m.rowtype[i] == 'N') free_rows.push_back(i);
  if (!free_rows.empty()) si.deleteRows(static_cast<int>(free_rows.size()), free_rows.data());
  for (std::size_t k = 0; k < terms.size(); ++k) si.addCol(0, nullptr, nullptr, 0, COIN_DBL_MAX, 1);
  oa_state st{p, v, nlp, stop, {}, {}, {}, kInf, 0};
  for (int j = 0; j < n; ++j)
    if (integer_column(m, j)) {
      si.setInteger(j);
      st.int_cols.push_back(j);
    }
  seed_tangents(terms, n, m, si);
  std::map<int, double> g;
  for (std::size_t k = 0; k < terms.size(); ++k) {
    OsiRowCut c = tangent(terms[k], n + static_cast<int>(k), relaxed.data(), g);
    si.addRow(c.row(), c.lb(), c.ub());
  }
  si.messageHandler()->setLogLevel(0);
  si.initialSolve();
  if (!si.isProvenOptimal()) return out;  // the relaxation is not bounded by its tangents

  // Outer approximation: each round Cbc solves the linear program's
  // integer problem to the end. (A cut generator in Cbc's tree does not
  // work: Cbc closes a node whose relaxed point is integral even when that
  // point's tangents cut it off, and lost optima so.) Every integer point it
  // took has its assignment solved exactly, and the tangents at those exact
  // points and at Cbc's own become rows for the next round. A round's bound
  // holds for the problem: its rows only underestimate the objective.
  double user_cutoff = std::fabs(p->ctl.d(7013)) < 1e40 ? p->ctl.d(7013) * m.sense : kInf;
  long node_limit = p->ctl.i(8018);
  double allowed_gap = std::max(p->ctl.d(7019), 0.0);
  double allowed_frac = std::max(p->ctl.d(7020), 0.0);
  std::set<std::vector<double>> in_rows;
  std::vector<std::vector<double>> taken;
  for (int round = 0;; ++round) {
    bool added = false;
    for (const auto& [key, point] : st.solved)
      if (!point.empty() && in_rows.insert(key).second)
        for (std::size_t k = 0; k < terms.size(); ++k) {
          OsiRowCut c = tangent(terms[k], n + static_cast<int>(k), point.data(), g);
          si.addRow(c.row(), c.lb(), c.ub());
          added = true;
        }
    for (const std::vector<double>& y : taken)
      for (std::size_t k = 0; k < terms.size(); ++k) {
        double val = terms[k].value(y.data());
        if (val - y[n + k] > 1e-6 * (1 + std::fabs(val))) {
          OsiRowCut c = tangent(terms[k], n + static_cast<int>(k), y.data(), g);
          si.addRow(c.row(), c.lb(), c.ub());
          added = true;
        }
      }
    // Nothing learnt: the best point is solved again thoroughly, and the
    // round repeats when that improved it; otherwise the gap stays.
    if (round > 0 && !added && !st.refine_best()) break;
    taken.clear();
    OsiClpSolverInterface rs(si);
    rs.messageHandler()->setLogLevel(0);
    CbcModel cbc(rs);
    cbc.setLogLevel(0);
    cbc.messageHandler()->setLogLevel(0);
    // Cbc drops nodes it rounds wrongly at looser tolerances (mip_engine.cpp).
    cbc.setIntegerTolerance(std::min(p->ctl.d(7009), 1e-9));
    cbc.setCutoffIncrement(0);
    cbc.setAllowableGap(allowed_gap);
    cbc.setAllowableFractionGap(allowed_frac);
    cbc.setMaximumNodes(static_cast<int>(std::max<long>(node_limit - out.nodes, 0)));
    if (double cutoff = std::min(user_cutoff, st.f); cutoff < kInf) cbc.setCutoff(cutoff);
    if (!std::isinf(stop.limit)) cbc.setMaximumSeconds(std::max(stop.left(), 0.01));
    cbc.setUseElapsedTime(true);
    oa_watch watch(&stop, &taken);
    cbc.passInEventHandler(&watch);
    cbc.branchAndBound();

    out.ran = true;
    out.nodes += cbc.getNodeCount();
    bool stopped = stop.reason.load() != STOP_NONE;
    out.complete =
        cbc.status() == 0 && !stopped && !cbc.isNodeLimitReached() && !cbc.isSecondsLimitReached();
    if (cbc.bestSolution())
      taken.emplace_back(cbc.bestSolution(), cbc.bestSolution() + cbc.getNumCols());
    for (const std::vector<double>& y : taken) st.solve_assignment(y.data());
    // Cbc closed every node at or above its incumbent's value or the cutoff
    // (a point solved exactly); open nodes have their relaxation's value.
    double bound = std::min(cbc.getBestPossibleObjValue(), st.f);
    if (cbc.bestSolution()) bound = std::min(bound, cbc.getMinimizationObjValue());
    // An earlier round's bound still holds (its rows are kept), and is the
    // better one when a stop ends this round near its root.
    out.bound = std::min(std::max(out.bound, bound), st.f);
    double gap = st.f - out.bound;
    bool closed = st.f < kInf && gap <= std::max({allowed_gap, allowed_frac * std::fabs(st.f),
                                                  1e-6 * (1 + std::fabs(st.f))});
    if (!out.complete || closed || (st.f == kInf && !cbc.bestSolution())) break;
    if (int sols = p->ctl.i(8021); sols > 0 && st.found >= sols) {
      out.complete = false;
      break;
    }
  }
  out.x = std::move(st.x);
  out.f = st.f;
  out.solutions = st.found;
  return out;
}

}  // namespace opt
