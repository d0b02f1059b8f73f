#include "optimizer/indicator_solve.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "ClpEventHandler.hpp"
#include "ClpSimplex.hpp"
#include "optimizer/basis.h"
#include "optimizer/indicator_form.h"
#include "optimizer/lp_engine.h"
#include "optimizer/num_text.h"
#include "optimizer/xprs_names.h"

namespace opt {

namespace {

std::string num(double v) { return num_text(v); }

// x of the original columns extended by the added ones: complements 1 - b,
// magnitudes |x|, slacks just large enough for their rows.
std::vector<double> extend_point(const indicator_form& f, std::vector<double> x) {
  const int added = f.m.ncols - f.ncols;
  x.resize(f.m.ncols, 0.0);
  for (int t = 0; t < added; ++t)
    if (f.complement_of[t] >= 0) x[f.ncols + t] = 1 - x[f.complement_of[t]];
  for (int t = 0; t < added; ++t)
    if (f.magnitude_of[t] >= 0) x[f.ncols + t] = std::fabs(x[f.magnitude_of[t]]);
  std::vector<double> act = f.m.activities(x.data());
  for (int t = 0; t < added; ++t) {
    int row = f.slack_row[t];
    if (row < 0) continue;
    double over = f.m.rowtype[row] == 'L' ? act[row] - f.m.rhs[row] : f.m.rhs[row] - act[row];
    x[f.ncols + t] = std::fmax(0.0, over);
  }
  return x;
}

start_data engine_start(const start_data& s, const indicator_form& f) {
  start_data e = s;
  if (!e.mipsol.empty()) e.mipsol = extend_point(f, e.mipsol);
  if (!e.lpx.empty()) e.lpx = extend_point(f, e.lpx);
  if (!e.lpdual.empty()) e.lpdual.resize(f.m.nrows, 0.0);
  if (e.basis) {  // added rows basic, added columns at their lower bound
    e.rowstat.resize(f.m.nrows, 1);
    e.colstat.resize(f.m.ncols, 0);
  }
  return e;
}

std::vector<double> slacks(const model& m, const std::vector<double>& x) {
  std::vector<double> act = m.activities(x.data());
  std::vector<double> s(m.nrows);
  for (int i = 0; i < m.nrows; ++i) s[i] = m.rhs[i] - act[i];
  return s;
}

void map_back(results& r, const model& m, const indicator_form& f) {
  if (r.have_lpsol) {
    // A split row's two sides share its dual.
    for (std::size_t t = 0; t < f.side_of.size(); ++t)
      if (f.side_of[t] >= 0) r.dual[f.side_of[t]] += r.dual[f.nrows + t];
    r.x.resize(f.ncols);
    r.dj.resize(f.ncols);
    r.dual.resize(f.nrows);
    r.slack = slacks(m, r.x);
  }
  if (!r.found.empty()) {  // the original columns of each point
    const std::size_t wide = static_cast<std::size_t>(f.m.ncols);
    std::vector<double> narrow;
    for (std::size_t k = 0; k + wide <= r.found.size(); k += wide)
      narrow.insert(narrow.end(), r.found.begin() + static_cast<std::ptrdiff_t>(k),
                    r.found.begin() + static_cast<std::ptrdiff_t>(k) + f.ncols);
    r.found = std::move(narrow);
  }
  if (r.have_mipsol) {
    r.mipx.resize(f.ncols);
    r.mipslack = slacks(m, r.mipx);
  }
  // The engine's basis is of the written-out model.
  r.have_basis = false;
  r.rowstat.clear();
  r.colstat.clear();
}

// The original problem at x's decisions: integer columns fixed at their
// rounded values, set members at 0 held there, the indicator rows that do
// not apply there free.
model at_decisions(const model& orig, const std::vector<double>& x) {
  model m = orig;
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') m.lb[j] = m.ub[j] = std::floor(x[j] + 0.5);
  for (int j : m.setind)
    if (x[j] == 0) m.lb[j] = m.ub[j] = 0;
  for (std::size_t k = 0; k < m.ind_row.size(); ++k) {
    bool one = m.lb[m.ind_col[k]] >= 0.5;
    if (one != (m.ind_comp[k] == 1)) m.rowtype[m.ind_row[k]] = 'N';
  }
  return m;
}

// Clp's simplex on the LP at x's decisions; false when it has no optimum.
bool solve_at_decisions(XPRSprob p, const std::vector<double>& x, ClpSimplex& s) {
  model m = at_decisions(p->m, x);
  s.messageHandler()->setLogLevel(0);
  load_clp(m, s);
  s.setPrimalTolerance(p->ctl.d(XPRS_FEASTOL));
  s.setDualTolerance(p->ctl.d(XPRS_OPTIMALITYTOL));
  s.dual();
  if (s.status() != 0) s.primal();
  return s.status() == 0;
}

// The incumbent's integer and set decisions kept, the continuous columns
// re-solved over the original rows that apply there: a point that honours
// every active indicator row exactly, or false.
bool resolve_at_decisions(XPRSprob p, std::vector<double>& x) {
  ClpSimplex s;
  ClpEventHandler no_stop;
  s.passInEventHandler(&no_stop);
  if (!solve_at_decisions(p, x, s)) return false;
  x.assign(s.primalColumnSolution(), s.primalColumnSolution() + p->m.ncols);
  return true;
}

// The basis of a MIP solution, as for a problem without indicator rows: the
// LP at its decisions (rows that do not apply there basic), a fixed column
// that is not basic reported at its own bound or between (3). The search's
// values stay as reported.
void decision_basis(XPRSprob p) {
  results& r = p->res;
  const model& m = p->m;
  if (!r.have_mipsol) return;
  ClpSimplex s;
  ClpEventHandler no_stop;
  s.passInEventHandler(&no_stop);
  if (!solve_at_decisions(p, r.mipx, s)) return;
  take_clp_basis(s, r.rowstat, r.colstat);
  model d = at_decisions(m, r.mipx);
  for (int j = 0; j < m.ncols; ++j)
    if (d.lb[j] == d.ub[j] && r.colstat[j] != 1) {
      double v = r.mipx[j];
      r.colstat[j] = v == m.lb[j] ? 0 : v == m.ub[j] ? 2 : 3;
    }
  r.have_basis = true;
}

// No reported solution breaks an active indicator row: a point the engine
// accepted within its integer tolerance is re-solved at its decisions, and
// dropped when that fails. True when the engine's point broke a row.
bool check_solution(XPRSprob p) {
  results& r = p->res;
  const model& m = p->m;
  const double tol = p->ctl.d(XPRS_FEASTOL);
  if (!r.have_mipsol) return false;
  int row = violated_indicator(m, r.mipx.data(), tol);
  if (row < 0) return false;
  std::vector<double> x = r.mipx;
  if (resolve_at_decisions(p, x) && violated_indicator(m, x.data(), tol) < 0) {
    double obj = 0;
    for (int j = 0; j < m.ncols; ++j) obj += m.obj[j] * x[j];
    // Still optimal when within the search's own gap of its bound.
    double gap = std::fabs(obj - r.bestbound);
    bool same =
        gap <= p->ctl.d(XPRS_MIPRELSTOP) * std::fmax(std::fabs(obj), std::fabs(r.bestbound)) +
                   p->ctl.d(XPRS_MIPABSSTOP) ||
        gap <= 1e-9 * (1 + std::fabs(obj));
    say(p, 3,
        "The engine's solution breaks indicator row " + std::to_string(row) +
            "; re-solved at its integer values: objective " + num(obj) + ".");
    r.mipx = std::move(x);
    r.mipslack = slacks(m, r.mipx);
    r.mipobj = obj;
    if (!same && r.mipstatus == 6) r.mipstatus = 4;
    return true;
  }
  say(p, 3,
      "The engine's solution breaks indicator row " + std::to_string(row) +
          " and is not reported.");
  r.have_mipsol = false;
  r.mipx.clear();
  r.mipslack.clear();
  if (r.mipstatus == 4 || r.mipstatus == 6) r.mipstatus = 3;
  return true;
}

}  // namespace

int solve_with_indicators(XPRSprob p, const char* flags, solve_call solve) {
  indicator_form f;
  std::string why;
  if (!build_indicator_form(p->m, f, why)) {
    std::string text = "XPRSmipoptimize: " + why;
    say(p, 4, text);
    return fail(p, text);
  }
  if (!p->m.ind_row.empty())
    say(p, 1,
        "Indicator rows: " + std::to_string(f.bigm_sides) + " sides as big-M rows, " +
            std::to_string(f.set_sides) + " as slacks in sets.");
  start_data saved = p->start;
  int rc = 0;
  auto once = [&] {
    p->start = engine_start(saved, f);
    std::swap(p->m, f.m);
    rc = solve(p, flags);
    std::swap(p->m, f.m);
    bool basis_left = p->start.basis;  // a solve uses a loaded basis up
    p->start = saved;
    p->start.basis = p->start.basis && basis_left;
    saved.basis = p->start.basis;
    map_back(p->res, p->m, f);
    return check_solution(p);
  };
  bool broke = once();
  // A relaxation taken as integral within a loose MIPTOL leaves a big-M row
  // open by M times the slip: the search then runs with a tight tolerance,
  // which takes no such relaxation.
  const double miptol = p->ctl.d(7009);
  if (rc == 0 && broke && p->res.nodes == 0 && miptol > 1e-9) {
    say(p, 1, "The search runs again with an integer tolerance of 1e-9.");
    p->ctl.set_dbl(7009, 1e-9);
    once();
    p->ctl.set_dbl(7009, miptol);
  }
  decision_basis(p);
  return rc;
}

}  // namespace opt
