#include "optimizer/mip_incumbent.h"

#include <algorithm>
#include <cmath>

#include "ClpEventHandler.hpp"
#include "optimizer/basis.h"
#include "optimizer/lp_certify.h"
#include "optimizer/xprs_names.h"

namespace opt {

namespace {

// Integer columns, and the members of special ordered sets: the columns a
// MIP solution decides.
std::vector<bool> decided_columns(const model& m) {
  std::vector<bool> d(m.ncols, false);
  for (int j = 0; j < m.ncols; ++j) d[j] = m.coltype[j] != 'C';
  for (int j : m.setind) d[j] = true;
  return d;
}

}  // namespace

double integer_tolerance(XPRSprob p) { return std::fmin(p->ctl.d(XPRS_MIPTOL), 0.1); }

bool incumbent_valid(XPRSprob p, const double* x, std::string* why) {
  const model& m = p->m;
  double tol = integer_tolerance(p);
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C' && !(std::fabs(x[j] - std::floor(x[j] + 0.5)) <= tol)) {
      if (why) *why = "integer column " + std::to_string(j) + " is fractional";
      return false;
    }
  double zero = p->ctl.d(XPRS_FEASTOL);
  for (std::size_t s = 0; s < m.settype.size(); ++s) {
    // Nonzero members: at most one, or two neighbours.
    int first = -1, last = -1, count = 0;
    for (std::int64_t k = m.setstart[s]; k < m.setstart[s + 1]; ++k)
      if (std::fabs(x[m.setind[k]]) > zero) {
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
        ++count;
      }
    bool ok = m.settype[s] == '1' ? count <= 1 : count <= 2 && last - first <= 1;
    if (!ok) {
      if (why) *why = "set " + std::to_string(s) + " has too many nonzero members";
      return false;
    }
  }
  return primal_feasible(m, x, p->ctl.d(XPRS_FEASTOL), why);
}

namespace {

// The LP over the continuous columns with the integers fixed at the rounded
// values of x (those of 1e9 and more left free with free_huge), members of
// sets at zero where x has them near it; with box > 0 every column also
// kept within [-box, box] as far as its bounds allow.
bool fixed_lp(XPRSprob p, const OsiClpSolverInterface& relaxed, const double* x, double box,
              bool free_huge, std::vector<double>& out) {
  const model& m = p->m;
  ClpSimplex lp(*relaxed.getModelPtr());
  ClpEventHandler no_stop;
  lp.passInEventHandler(&no_stop);
  lp.setLogLevel(0);
  if (box > 0)
    for (int j = 0; j < m.ncols; ++j) {
      double lo = std::max(lp.columnLower()[j], std::min(-box, lp.columnUpper()[j]));
      lp.setColumnLower(j, lo);
      lp.setColumnUpper(j, std::min(lp.columnUpper()[j], std::max(box, lo)));
    }
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') {
      double v = std::floor(x[j] + 0.5);
      if (free_huge && std::fabs(v) >= 1e9) continue;
      lp.setColumnLower(j, v);
      lp.setColumnUpper(j, v);
    }
  for (int j : m.setind)
    if (std::fabs(x[j]) <= p->ctl.d(XPRS_FEASTOL)) {
      lp.setColumnLower(j, 0.0);
      lp.setColumnUpper(j, 0.0);
    }
  lp.scaling(0);
  lp.dual();
  if (lp.status() != 0) return false;
  out.assign(lp.primalColumnSolution(), lp.primalColumnSolution() + m.ncols);
  return true;
}

}  // namespace

bool repair_incumbent(XPRSprob p, const OsiClpSolverInterface& relaxed, const double* x,
                      std::vector<double>& out, double& obj) {
  if (!fixed_lp(p, relaxed, x, 0, false, out) || !incumbent_valid(p, out.data())) return false;
  obj = objective_at(p->m, out.data());
  return true;
}

bool polish_incumbent(XPRSprob p, const OsiClpSolverInterface& relaxed, std::vector<double>& x) {
  const model& m = p->m;
  // "At least as good" up to the rounding of c'x at the old point, whose
  // terms can be far larger than their sum.
  double before = objective_at(m, x.data()), terms = 0;
  for (int j = 0; j < m.ncols; ++j) terms += std::fabs(m.obj[j] * x[j]);
  double tol = 1e-9 * (1 + std::fabs(before)) + 1e-12 * terms;
  auto acceptable = [&](const std::vector<double>& y) {
    return incumbent_valid(p, y.data()) && (objective_at(m, y.data()) - before) * m.sense <= tol;
  };
  std::vector<double> best = x, y;
  bool changed = false;
  if (fixed_lp(p, relaxed, x.data(), 0, false, y) && acceptable(y)) {
    best = y;
    changed = true;
  }
  // Still huge values (an integer at the end of the int range, a costless
  // direction of the optimal face): the same within a box of the data's
  // size, first with the huge integers free, then with all of them fixed.
  if (largest(best) >= 1e9) {
    double box = 1e4 * (1 + data_size(m));
    std::vector<double> z;
    if (fixed_lp(p, relaxed, best.data(), box, true, y) &&
        fixed_lp(p, relaxed, y.data(), box, false, z) && acceptable(z) &&
        largest(z) < largest(best)) {
      best = z;
      changed = true;
    }
  }
  if (changed) x = std::move(best);
  return changed;
}

void set_incumbent(XPRSprob p, const double* x, double obj) {
  const model& m = p->m;
  results& r = p->res;
  r.have_mipsol = true;
  r.mipx.assign(x, x + m.ncols);
  r.mipobj = obj;
  std::vector<double> act = m.activities(x);
  r.mipslack.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.mipslack[i] = m.rhs[i] - act[i];
  if (r.mipsols < 1) r.mipsols = 1;
}

// Sets are left to the search; so is a cutoff, which may reject the point.
bool take_integral_relaxation(XPRSprob p, const OsiClpSolverInterface& relaxed) {
  const model& m = p->m;
  if (!m.settype.empty() || std::fabs(p->ctl.d(XPRS_MIPABSCUTOFF)) < 1e40) return false;
  const double* x = relaxed.getColSolution();
  double tol = integer_tolerance(p);
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C' && std::fabs(x[j] - std::floor(x[j] + 0.5)) > tol) return false;
  results& r = p->res;
  std::vector<double> point(x, x + m.ncols);
  bool polished = polish_incumbent(p, relaxed, point);
  set_incumbent(p, point.data(), objective_at(m, point.data()));
  r.mipstatus = 6;
  r.bestbound = r.mipobj;
  r.have_basis = false;
  if (polished) incumbent_basis(p, relaxed);
  if (!r.have_basis) {
    take_clp_basis(*relaxed.getModelPtr(), r.rowstat, r.colstat);
    r.have_basis = true;
  }
  say(p, 1, "The relaxation's solution is integral: no search is needed.");
  return true;
}

void incumbent_basis(XPRSprob p, const OsiClpSolverInterface& relaxed) {
  const model& m = p->m;
  results& r = p->res;
  if (!r.have_mipsol) return;
  ClpSimplex lp(*relaxed.getModelPtr());
  ClpEventHandler no_stop;  // an interrupt of the search does not cut this short
  lp.passInEventHandler(&no_stop);
  std::vector<bool> fixed = decided_columns(m);
  for (int j = 0; j < m.ncols; ++j)
    if (fixed[j]) {
      lp.setColumnLower(j, r.mipx[j]);
      lp.setColumnUpper(j, r.mipx[j]);
    }
  lp.dual();
  if (lp.status() != 0) return;
  take_clp_basis(lp, r.rowstat, r.colstat);
  // A fixed column that is not basic lies at a bound of its own or between.
  for (int j = 0; j < m.ncols; ++j)
    if (fixed[j] && r.colstat[j] != 1) {
      double v = r.mipx[j];
      r.colstat[j] = v == m.lb[j] ? 0 : v == m.ub[j] ? 2 : 3;
    }
  r.have_basis = true;
}

}  // namespace opt
