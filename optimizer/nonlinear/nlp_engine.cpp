// Convex quadratically constrained problems (and quadratic ones Clp could
// not settle) with Ipopt.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "IpIpoptApplication.hpp"
#include "IpTNLP.hpp"
#include "optimizer/nonlinear/ipopt_options.h"
#include "optimizer/nonlinear/nlp_forward.h"
#include "optimizer/nlp_model.h"
#include "optimizer/qp_checks.h"
#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

class ipopt_problem : public nlp_forward<Ipopt::TNLP> {
 public:
  ipopt_problem(const nlp_model& nlp, stop_state& stop) : nlp_forward(nlp), stop_(stop) {}

  bool intermediate_callback(Ipopt::AlgorithmMode, Index iter, Number, Number, Number, Number,
                             Number, Number, Number, Number, Index, const Ipopt::IpoptData*,
                             Ipopt::IpoptCalculatedQuantities*) override {
    iterations = iter;
    return !stop_.must_stop();
  }
  void finalize_solution(Ipopt::SolverReturn st, Index n, const Number* x, const Number*,
                         const Number*, Index m, const Number*, const Number* lambda, Number,
                         const Ipopt::IpoptData*, Ipopt::IpoptCalculatedQuantities*) override {
    status = st;
    this->x.assign(x, x + n);
    this->lambda.assign(lambda, lambda + m);
  }

  Ipopt::SolverReturn status = Ipopt::UNASSIGNED;
  int iterations = 0;
  std::vector<double> x, lambda;

 private:
  stop_state& stop_;
};

int lp_status(Ipopt::SolverReturn st, bool feasible) {
  switch (st) {
    case Ipopt::SUCCESS:
    case Ipopt::STOP_AT_ACCEPTABLE_POINT:
    case Ipopt::FEASIBLE_POINT_FOUND:
    case Ipopt::STOP_AT_TINY_STEP:
      return feasible ? 1 : 7;
    case Ipopt::LOCAL_INFEASIBILITY:
      return 2;  // global on a convex problem
    case Ipopt::DIVERGING_ITERATES:
      return feasible ? 5 : 7;
    case Ipopt::MAXITER_EXCEEDED:
    case Ipopt::CPUTIME_EXCEEDED:
    case Ipopt::USER_REQUESTED_STOP:
      return 4;
    default:
      return 7;
  }
}

struct ipopt_run {
  bool ran = false;  // Ipopt started and left a point
  Ipopt::SolverReturn status = Ipopt::UNASSIGNED;
  int iterations = 0;
  std::vector<double> x, lambda;
};

ipopt_run run_ipopt(XPRSprob p, const nlp_model& nlp, stop_state& stop, bool linear_rows,
                    bool tight = false) {
  ipopt_run out;
  Ipopt::SmartPtr<ipopt_problem> prob = new ipopt_problem(nlp, stop);
  Ipopt::SmartPtr<Ipopt::IpoptApplication> app = IpoptApplicationFactory();
  set_ipopt_options(p, *app->Options(), "", linear_rows);
  if (tight) {
    // Ipopt's own complementarity tolerance (1e-4, unscaled) lets points
    // end far from complementary: asked again, it is held to ours.
    app->Options()->SetNumericValue("compl_inf_tol", 1e-10);
    app->Options()->SetNumericValue("acceptable_compl_inf_tol", 1e-8);
    app->Options()->SetNumericValue("tol", 1e-12);
  }
  if (app->Initialize("") != Ipopt::Solve_Succeeded)
    return out;  // never an ipopt.opt of the working folder
  app->OptimizeTNLP(prob);
  out.iterations = prob->iterations;
  out.status = prob->status;
  out.ran = !prob->x.empty();
  out.x = std::move(prob->x);
  out.lambda = std::move(prob->lambda);
  return out;
}

// Rows whose every column is fixed (or that have none) are constants: Ipopt
// counts them as equations without freedom and gives up ("too few degrees
// of freedom"). They are checked here and left out; -1, or the first row
// whose constant breaks its limits.
int drop_constant_rows(model& w, const quad_rows_info& rows, double tol) {
  row_lists lin = linear_rows(w);
  std::vector<char> moving(w.nrows, 0);
  std::vector<double> value(w.nrows, 0.0);
  auto fixed = [&](int j) { return w.lb[j] == w.ub[j]; };
  for (int i = 0; i < w.nrows; ++i)
    for (std::size_t k = 0; k < lin.col[i].size(); ++k) {
      int j = lin.col[i][k];
      if (lin.val[i][k] == 0) continue;
      if (!fixed(j))
        moving[i] = 1;
      else
        value[i] += lin.val[i][k] * w.lb[j];
    }
  for (const row_form& f : rows.forms) {
    bool moves = false;
    double form = 0;
    for_each_entry(f.q, [&](int i, int j, double q) {
      moves = moves || !fixed(i) || !fixed(j);
      form += (i == j ? 1.0 : 2.0) * q * w.lb[i] * w.lb[j];
    });
    if (moves)
      moving[f.row] = 1;
    else
      value[f.row] += form;
  }
  for (int i = 0; i < w.nrows; ++i) {
    if (moving[i] || w.rowtype[i] == 'N') continue;
    double lo = w.row_lower(i), up = w.row_upper(i), v = value[i];
    if ((lo != -kInf && v < lo - tol * (1 + std::fabs(lo))) ||
        (up != kInf && v > up + tol * (1 + std::fabs(up))))
      return i;
    w.rowtype[i] = 'N';
  }
  return -1;
}

// Ipopt gives up when the equations outnumber the columns that can move,
// even when some are combinations of others, and on fewer such equations its
// steps suffer (an "optimum" a bound's width off). Those are left out
// (elimination on the linear equations over the free columns); the point is
// checked on every row afterwards, so an inconsistent one is still caught.
void drop_dependent_equations(model& w, const quad_rows_info& rows) {
  std::vector<char> curved(w.nrows, 0);
  for (const row_form& f : rows.forms)
    if (!f.q.empty()) curved[f.row] = 1;
  std::vector<int> eq, col_of(w.ncols, -1);
  for (int i = 0; i < w.nrows; ++i)
    if (w.rowtype[i] == 'E' && !curved[i]) eq.push_back(i);
  int nfree = 0;
  for (int j = 0; j < w.ncols; ++j)
    if (w.lb[j] != w.ub[j]) col_of[j] = nfree++;
  if (eq.size() < 2) return;
  double neq = static_cast<double>(eq.size());
  if (neq * std::min<double>(neq, nfree) * nfree > 2e8) return;  // too large to eliminate densely
  row_lists lin = linear_rows(w);
  std::vector<std::vector<double>> basis;  // reduced rows, each with its pivot
  std::vector<int> pivot;
  std::vector<double> r(nfree);
  for (int i : eq) {
    std::fill(r.begin(), r.end(), 0.0);
    double size = 0;
    for (std::size_t k = 0; k < lin.col[i].size(); ++k)
      if (int c = col_of[lin.col[i][k]]; c >= 0) {
        r[c] += lin.val[i][k];
        size = std::fmax(size, std::fabs(r[c]));
      }
    for (std::size_t b = 0; b < basis.size(); ++b)
      if (double f = r[pivot[b]]; f != 0)
        for (int c = 0; c < nfree; ++c) r[c] -= f * basis[b][c];
    int best = -1;
    for (int c = 0; c < nfree; ++c)
      if (best < 0 || std::fabs(r[c]) > std::fabs(r[best])) best = c;
    if (best < 0 || std::fabs(r[best]) <= 1e-9 * size) {
      w.rowtype[i] = 'N';
      continue;
    }
    double f = r[best];
    for (double& e : r) e /= f;
    basis.push_back(r);
    pivot.push_back(best);
  }
}

// The problem without its quadratic rows: what a linear program can certify.
model linear_part(const model& m, const quad_rows_info& rows) {
  model lin = m;
  for (const row_form& f : rows.forms)
    if (!f.q.empty()) lin.rowtype[f.row] = 'N';
  lin.qrows.clear();
  return lin;
}

// Ipopt's local infeasibility is global only on a convex problem. The
// linear rows alone are checked by a certified linear program: infeasible
// there settles it; feasible leaves Ipopt's verdict on the quadratic rows,
// and the log says so.
void check_infeasible(XPRSprob p, const quad_verdict& v, stop_state& stop) {
  clp_stop handler(&stop);
  rows_verdict rows = certify_rows(linear_part(p->m, v.rows), ipopt_primal_tol(p), &handler);
  if (rows.kind == rows_kind::infeasible)
    say(p, 1, "The linear rows alone are infeasible.");
  else
    say(p, 3,
        rows.kind == rows_kind::feasible ? "Ipopt found no point of the quadratic rows; the linear "
                                           "rows alone are feasible. On a convex "
                                           "problem that means infeasible."
                                         : "Ipopt found no point of the quadratic rows; no linear "
                                           "program settles the linear rows. On a "
                                           "convex problem that means infeasible.");
}

// A feasible point of the quadratic rows whatever the objective: Ipopt on
// the problem with a zero objective. Empty when it finds none.
std::vector<double> feasible_point(XPRSprob p, const model& w, const quad_rows_info& rows,
                                   stop_state& stop, int& iterations) {
  model z = w;
  z.obj.assign(z.ncols, 0.0);
  z.qobj1.clear();
  z.qobj2.clear();
  z.qobjv.clear();
  nlp_model nlp(z, rows, p->start.lpx);
  ipopt_run run = run_ipopt(p, nlp, stop, false);
  iterations += run.iterations;
  if (!run.ran || !nlp.feasible(run.x.data(), ipopt_primal_tol(p))) return {};
  return run.x;
}

// Duals y of the minimized problem as the caller's duals and reduced costs.
void set_duals(const model& m, const qp_data& d, const std::vector<row_form>& forms,
               const double* x, const std::vector<double>& y, results& r) {
  int n = m.ncols;
  std::vector<double> g(n);
  d.h.multiply(x, g.data());
  for (int j = 0; j < n; ++j) g[j] += d.c[j];
  for (int j = 0; j < n; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) g[j] -= m.val[k] * y[m.rowind[k]];
  for (int t = 0; t + m.loaded_rows < m.nrows; ++t)
    for (std::int64_t k = m.add_start[t]; k < m.add_start[t + 1]; ++k)
      g[m.add_col[k]] -= m.add_val[k] * y[m.loaded_rows + t];
  for (const row_form& f : forms)
    if (!f.q.empty()) add_form(f.q, x, -y[f.row], g.data());
  r.dual.resize(m.nrows);
  for (int i = 0; i < m.nrows; ++i) r.dual[i] = m.sense * y[i];
  r.dj.resize(n);
  for (int j = 0; j < n; ++j) r.dj[j] = m.sense * g[j];
}

// With quadratic rows no verdict of Ipopt stands on its word: an optimum
// passes the optimality conditions with its multipliers; unbounded needs a
// feasible point and a direction that improves without end (Hd = 0, Qd = 0
// on every quadratic row, the linear parts kept); a failure or an iteration
// limit may be settled by either certificate or by infeasible linear rows.
void certify_curved(XPRSprob p, const quad_verdict& v, const model& w, const nlp_model& nlp,
                    const nlp_model& full, ipopt_run& run, stop_state& stop) {
  const model& m = p->m;
  results& r = p->res;
  qp_data d = minimized(m);
  double ptol = ipopt_primal_tol(p), dtol = p->ctl.d(XPRS_OPTIMALITYTOL);
  int iterations = run.iterations;
  if (r.lpstatus == 1) {
    std::vector<double> y = r.dual;
    for (double& e : y) e *= m.sense;
    std::string why = curved_kkt_failure(m, d, v.rows.forms, run.x.data(), y.data(), ptol, dtol);
    if (why.empty()) return;
    clp_stop handler(&stop);
    // Ipopt's multipliers can be far off where a row barely has an
    // interior; the linear program at the point may give good ones.
    if (linearized_duals(linearized(m, v.rows.forms, run.x.data()), d, run.x.data(), y, &handler) &&
        curved_kkt_failure(m, d, v.rows.forms, run.x.data(), y.data(), ptol, dtol).empty()) {
      set_duals(m, d, v.rows.forms, run.x.data(), y, r);
      return;
    }
    if (!stop.must_stop()) {
      ipopt_run again = run_ipopt(p, nlp, stop, false, true);
      iterations += again.iterations;
      if (again.ran && full.feasible(again.x.data(), ptol)) {
        results tight = r;
        nlp.solution(again.x.data(), again.lambda.data(), tight);
        std::vector<double> ty = tight.dual;
        for (double& e : ty) e *= m.sense;
        bool ok =
            curved_kkt_failure(m, d, v.rows.forms, again.x.data(), ty.data(), ptol, dtol).empty();
        if (!ok &&
            linearized_duals(linearized(m, v.rows.forms, again.x.data()), d, again.x.data(), ty,
                             &handler) &&
            curved_kkt_failure(m, d, v.rows.forms, again.x.data(), ty.data(), ptol, dtol).empty()) {
          ok = true;
          set_duals(m, d, v.rows.forms, again.x.data(), ty, tight);
        }
        if (ok) {
          say(p, 1,
              "Ipopt's first point was not optimal (" + why +
                  "); held to tighter tolerances it is.");
          tight.lpstatus = 1;
          r = tight;
          interior_counts(r, iterations);
          return;
        }
      }
    }
    if (!descent_ray(m, d, &handler, &v.rows.forms).empty()) {
      say(p, 1,
          "Ipopt's point is feasible and the objective improves along a direction the rows allow.");
      nlp.solution(run.x.data(), nullptr, r);
      r.lpstatus = 5;
      return;
    }
    say(p, 4, "Ipopt's point is not optimal (" + why + "): the problem is unsolved.");
    r.lpstatus = 7;
    return;
  }
  if (r.lpstatus == 2) return check_infeasible(p, v, stop);
  if (stop.must_stop() || (r.lpstatus != 4 && r.lpstatus != 5 && r.lpstatus != 7)) return;
  clp_stop handler(&stop);
  if (!descent_ray(m, d, &handler, &v.rows.forms).empty()) {
    std::vector<double> x;
    if (run.ran && full.feasible(run.x.data(), ptol))
      x = run.x;
    else if (!stop.must_stop())
      x = feasible_point(p, w, v.rows, stop, iterations);
    if (!x.empty() && !full.feasible(x.data(), ptol)) x.clear();
    interior_counts(r, iterations);
    if (!x.empty()) {
      nlp.solution(x.data(), nullptr, r);
      r.lpstatus = 5;
      return;
    }
  }
  if (stop.must_stop()) return;
  rows_verdict rows = certify_rows(linear_part(m, v.rows), ptol, &handler);
  if (rows.kind == rows_kind::infeasible) {
    say(p, 1, "The linear rows alone are infeasible.");
    r.lpstatus = 2;
    return;
  }
  if (r.lpstatus == 4) return;
  say(p, 4,
      r.lpstatus == 5
          ? "Ipopt's iterates diverge, but no improving direction from a feasible point confirms "
            "it: "
            "the problem is unsolved."
          : "Ipopt ended without an answer and nothing certifies one: the problem is unsolved.");
  r.lpstatus = 7;
}

}  // namespace

void solve_nlp_ipopt(XPRSprob p, const quad_verdict& v) {
  results& r = p->res;
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  bool curved = false;
  for (const row_form& f : v.rows.forms)
    curved = curved || (!f.q.empty() && p->m.rowtype[f.row] != 'N');
  model w = p->m;
  int broken = drop_constant_rows(w, v.rows, ipopt_primal_tol(p));
  if (broken < 0) drop_dependent_equations(w, v.rows);
  nlp_model nlp(w, v.rows, p->start.lpx);
  // Points are checked on every row, the ones left out too.
  std::optional<nlp_model> every;
  if (w.rowtype != p->m.rowtype) every.emplace(p->m, v.rows, p->start.lpx);
  const nlp_model& full = every ? *every : nlp;
  if (broken >= 0) {
    // A row no column can move, outside its limits: infeasible as it stands.
    std::vector<double> x0(nlp.n());
    nlp.start(x0.data());
    nlp.solution(x0.data(), nullptr, r);
    interior_counts(r, 0);
    say(p, 1, "Row " + std::to_string(broken) + " has only fixed columns and breaks its limits.");
    r.lpstatus = 2;
    return;
  }
  ipopt_run run = run_ipopt(p, nlp, stop, v.rows.forms.empty());
  interior_counts(r, run.iterations);
  // The caller may fetch a point whatever the status: the last iterate.
  if (!run.ran) {
    std::vector<double> x0(nlp.n());
    nlp.start(x0.data());
    nlp.solution(x0.data(), nullptr, r);
    r.lpstatus = 7;
  } else {
    bool feasible = full.feasible(run.x.data(), ipopt_primal_tol(p));
    r.lpstatus = lp_status(run.status, feasible);
    nlp.solution(run.x.data(), run.lambda.data(), r);
  }
  if (curved) certify_curved(p, v, w, nlp, full, run, stop);
  // A quadratic objective over linear rows: its caller checks.
}

}  // namespace opt
