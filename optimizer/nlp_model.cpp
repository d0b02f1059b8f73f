/*
 * Evaluates a quadratic model's objective, rows and derivatives for an interior-point engine and
 * turns the engine's answer back into results. The constructor fixes the Jacobian and Hessian
 * patterns once; the value calls then fill those same slots, so structure and values must keep one
 * order. Functions for the engine use the minimized sense and number only the rows that are not
 * free, while objective, activities and solution use the model's own sense and rows. The model and
 * row forms are held by reference and must outlive the object.
 */
#include "optimizer/nlp_model.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace opt {
namespace {

std::vector<triplet> triplets(const sym_matrix& s) {
  std::vector<triplet> t;
  for (int j = 0; j < s.n; ++j)
    for (int k = s.start[j]; k < s.start[j + 1]; ++k) t.push_back({s.row[k], j, s.val[k]});
  return t;
}

// One triangle is stored, so an off-diagonal term counts twice: terms (0,0,3) and (1,0,1) at x =
// (1,2) give 3 + 4 = 7.
double form_value(const std::vector<triplet>& q, const double* x) {
  double s = 0;
  for (const triplet& t : q) s += (t.i == t.j ? 1.0 : 2.0) * t.v * x[t.i] * x[t.j];
  return s;
}

}  // namespace

nlp_model::nlp_model(const model& m, const quad_rows_info& rows, const std::vector<double>& start_x)
    : m_(m), info_(rows), sense_(m.sense) {
  int n = m.ncols;
  hterms_ = triplets(objective_hessian(m));
  for (const row_form& f : rows.forms) qterms_.push_back(triplets(f.q));
  // A form without terms keeps -1 here, so its row is treated as linear.
  std::vector<int> form_of_row(m.nrows, -1);
  for (std::size_t f = 0; f < rows.forms.size(); ++f)
    if (!qterms_[f].empty()) form_of_row[rows.forms[f].row] = static_cast<int>(f);

  row_lists lin = linear_rows(m);
  std::vector<int> where(n, -1);
  jstart_.push_back(0);
  for (int i = 0; i < m.nrows; ++i) {
    if (m.rowtype[i] == 'N') continue;
    rows_.push_back(i);
    qform_.push_back(form_of_row[i]);
    int first = static_cast<int>(jcol_.size());
    // Gives the column's place in the current row, adding it with coefficient 0 on first use.
    // Repeated columns share a place and their coefficients add up.
    auto slot = [&](int j) {
      if (where[j] < 0) {
        where[j] = static_cast<int>(jcol_.size());
        jcol_.push_back(j);
        jlin_.push_back(0.0);
      }
      return where[j];
    };
    for (std::size_t k = 0; k < lin.col[i].size(); ++k) jlin_[slot(lin.col[i][k])] += lin.val[i][k];
    if (form_of_row[i] >= 0)
      for (const triplet& t : qterms_[form_of_row[i]]) {
        // A column that occurs only in the quadratic part still needs a Jacobian place for its
        // derivative.
        slot(t.i);
        slot(t.j);
      }
    // Resets just the columns this row touched, ready for the next row.
    for (std::size_t k = first; k < jcol_.size(); ++k) where[jcol_[k]] = -1;
    jstart_.push_back(static_cast<int>(jcol_.size()));
  }

  nonlinear_col_.assign(n, 0);
  std::unordered_map<long long, int> hslot;
  auto hess_slot = [&](const triplet& t) {
    nonlinear_col_[t.i] = nonlinear_col_[t.j] = 1;
    // Row times n plus column is unique per position: (2,5) with n = 1000 gives 2005. The product
    // is taken in 64 bits because n squared can exceed an int.
    long long key = static_cast<long long>(t.i) * n + t.j;
    auto [it, fresh] = hslot.emplace(key, static_cast<int>(hrow_.size()));
    if (fresh) {
      hrow_.push_back(t.i);
      hcol_.push_back(t.j);
    }
    return it->second;
  };
  for (const triplet& t : hterms_) hslot_obj_.push_back(hess_slot(t));
  hslot_form_.resize(qterms_.size());
  // Goes through the constraints, not the forms, so a quadratic free row adds nothing to the
  // Hessian.
  for (int q : qform_)
    if (q >= 0)
      for (const triplet& t : qterms_[q]) hslot_form_[q].push_back(hess_slot(t));

  // The starting point: the given one or 0, inside the bounds, and strictly
  // inside every cone, away from its apex where the row's gradient vanishes.
  x0_.assign(n, 0.0);
  // A start of another length is ignored and 0 is used.
  if (static_cast<int>(start_x.size()) == n) x0_ = start_x;
  for (int j = 0; j < n; ++j) x0_[j] = std::clamp(x0_[j], m.lb[j], m.ub[j]);
  for (std::size_t f = 0; f < rows.forms.size(); ++f) {
    const cone& c = rows.cones[f];
    if (c.kind == cone_kind::none) continue;
    int i = rows.forms[f].row;
    // A row that is not 'L' is negated, so both directions read as x'Px minus the cone term.
    double sign = m.rowtype[i] == 'L' ? 1 : -1;
    double tu = c.kind == cone_kind::standard ? x0_[c.t] * x0_[c.t] : x0_[c.t] * x0_[c.u];
    double p = sign * form_value(qterms_[f], x0_.data()) + c.c * tu;  // x'Px
    // Makes c times need squared exceed x'Px plus |rhs|: with 7, 2 and c = 1, need is 4 and 16 >
    // 9. The column's upper bound still caps it below.
    double need = std::sqrt((std::max(p, 0.0) + std::fabs(m.rhs[i])) / c.c) + 1;
    for (int j : {c.t, c.u})
      if (j >= 0) x0_[j] = std::min(std::max(x0_[j], need), m.ub[j]);
  }
}

// Replaces the model's infinities by the value the engine takes for infinite.
void nlp_model::bounds(double* xl, double* xu, double* gl, double* gu, double inf) const {
  auto fin = [&](double v) { return v == kInf ? inf : v == -kInf ? -inf : v; };
  for (int j = 0; j < n(); ++j) {
    xl[j] = fin(m_.lb[j]);
    xu[j] = fin(m_.ub[j]);
  }
  for (int k = 0; k < m(); ++k) {
    gl[k] = fin(m_.row_lower(rows_[k]));
    gu[k] = fin(m_.row_upper(rows_[k]));
  }
}

void nlp_model::start(double* x) const { std::copy(x0_.begin(), x0_.end(), x); }

double nlp_model::objective(const double* x) const {
  double s = form_value(hterms_, x) / 2;
  for (int j = 0; j < n(); ++j) s += m_.obj[j] * x[j];
  return s;
}

double nlp_model::f(const double* x) const { return sense_ * objective(x); }

void nlp_model::grad_f(const double* x, double* g) const {
  for (int j = 0; j < n(); ++j) g[j] = m_.obj[j];
  // The objective's one half cancels the 2 of differentiation, so the terms enter once;
  // quad_gradient has no half and keeps the 2.
  for (const triplet& t : hterms_) {
    g[t.i] += t.v * x[t.j];
    if (t.i != t.j) g[t.j] += t.v * x[t.i];
  }
  for (int j = 0; j < n(); ++j) g[j] *= sense_;
}

void nlp_model::g(const double* x, double* out) const {
  for (int k = 0; k < m(); ++k) {
    double s = 0;
    for (int e = jstart_[k]; e < jstart_[k + 1]; ++e) s += jlin_[e] * x[jcol_[e]];
    if (qform_[k] >= 0) s += form_value(qterms_[qform_[k]], x);
    out[k] = s;
  }
}

void nlp_model::jac_structure(int* irow, int* jcol) const {
  for (int k = 0; k < m(); ++k)
    for (int e = jstart_[k]; e < jstart_[k + 1]; ++e) {
      irow[e] = k;
      jcol[e] = jcol_[e];
    }
}

// Adds to grad without clearing it: the caller passes zeros, and k must be a quadratic constraint.
void nlp_model::quad_gradient(int k, const double* x, std::vector<double>& grad) const {
  for (const triplet& t : qterms_[qform_[k]]) {
    grad[t.i] += 2 * t.v * x[t.j];
    if (t.i != t.j) grad[t.j] += 2 * t.v * x[t.i];
  }
}

void nlp_model::jac_values(const double* x, double* vals) const {
  std::vector<double> grad(n(), 0.0);
  for (int k = 0; k < m(); ++k) {
    if (qform_[k] >= 0) quad_gradient(k, x, grad);
    for (int e = jstart_[k]; e < jstart_[k + 1]; ++e) {
      vals[e] = jlin_[e] + grad[jcol_[e]];
      // Clears the shared buffer for the next constraint. The row's places cover each column
      // quad_gradient wrote, so nothing is left over.
      grad[jcol_[e]] = 0;
    }
  }
}

void nlp_model::hess_structure(int* irow, int* jcol) const {
  std::copy(hrow_.begin(), hrow_.end(), irow);
  std::copy(hcol_.begin(), hcol_.end(), jcol);
}

void nlp_model::hess_values(double obj_factor, const double* lambda, double* vals) const {
  // Objective and rows share slots and add into them, so all start at zero.
  std::fill(vals, vals + hess_nonzeros(), 0.0);
  for (std::size_t e = 0; e < hterms_.size(); ++e)
    vals[hslot_obj_[e]] += obj_factor * sense_ * hterms_[e].v;
  for (int k = 0; k < m(); ++k) {
    int q = qform_[k];
    // A null lambda leaves the objective's part alone.
    if (q < 0 || !lambda || lambda[k] == 0) continue;
    for (std::size_t e = 0; e < qterms_[q].size(); ++e)
      vals[hslot_form_[q][e]] += lambda[k] * 2 * qterms_[q][e].v;
  }
}

std::vector<double> nlp_model::activities(const double* x) const {
  std::vector<double> act = m_.activities(x);
  for (std::size_t f = 0; f < qterms_.size(); ++f)
    act[info_.forms[f].row] += form_value(qterms_[f], x);
  return act;
}

// The margin scales with the bound: at 100 with tol 1e-6 it is 1.01e-4. A value that is not finite
// fails.
bool nlp_model::feasible(const double* x, double tol) const {
  auto inside = [&](double v, double lo, double up) {
    return std::isfinite(v) && v >= lo - tol * (1 + std::fabs(lo)) &&
           v <= up + tol * (1 + std::fabs(up));
  };
  for (int j = 0; j < n(); ++j)
    if (!inside(x[j], m_.lb[j], m_.ub[j])) return false;
  std::vector<double> act = activities(x);
  for (int i = 0; i < m_.nrows; ++i)
    if (!inside(act[i], m_.row_lower(i), m_.row_upper(i))) return false;
  return true;
}

void nlp_model::solution(const double* x, const double* lambda, results& r) const {
  int nc = n(), nr = m_.nrows;
  r.x.assign(x, x + nc);
  std::vector<double> act = activities(x);
  r.slack.resize(nr);
  for (int i = 0; i < nr; ++i) r.slack[i] = m_.rhs[i] - act[i];
  // The engines minimize sense * f with the Lagrangian f + lambda'g: the
  // derivative of the optimum by a row's bound is -sense * lambda.
  r.dual.assign(nr, 0.0);
  if (lambda)
    for (int k = 0; k < m(); ++k) r.dual[rows_[k]] = -sense_ * lambda[k];
  std::vector<double> grad(nc);
  grad_f(x, grad.data());
  r.dj.resize(nc);
  // grad_f already carries the sense; multiplying again restores the model's own gradient, from
  // which the duals times the Jacobian are then taken.
  for (int j = 0; j < nc; ++j) r.dj[j] = sense_ * grad[j];
  std::vector<double> jac(jac_nonzeros());
  jac_values(x, jac.data());
  for (int k = 0; k < m(); ++k)
    for (int e = jstart_[k]; e < jstart_[k + 1]; ++e) r.dj[jcol_[e]] -= r.dual[rows_[k]] * jac[e];
  r.lpobj = objective(x);
  r.have_lpsol = true;
  r.have_basis = false;
}

}  // namespace opt
