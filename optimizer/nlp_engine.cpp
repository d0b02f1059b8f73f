// Convex quadratically constrained problems (and quadratic ones Clp could
// not settle) with Ipopt.
#include <cmath>
#include <string>

#include "IpIpoptApplication.hpp"
#include "IpTNLP.hpp"
#include "optimizer/ipopt_options.h"
#include "optimizer/nlp_forward.h"
#include "optimizer/nlp_model.h"
#include "optimizer/qp_checks.h"
#include "optimizer/quad_engines.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

class ipopt_problem : public nlp_forward<Ipopt::TNLP> {
 public:
  ipopt_problem(const nlp_model& nlp, stop_state& stop) : nlp_forward(nlp), stop_(stop) {}

  bool intermediate_callback(Ipopt::AlgorithmMode, Index iter, Number, Number, Number, Number, Number, Number, Number,
                             Number, Index, const Ipopt::IpoptData*, Ipopt::IpoptCalculatedQuantities*) override {
    iterations = iter;
    return !stop_.must_stop();
  }
  void finalize_solution(Ipopt::SolverReturn st, Index n, const Number* x, const Number*, const Number*, Index m,
                         const Number*, const Number* lambda, Number, const Ipopt::IpoptData*,
                         Ipopt::IpoptCalculatedQuantities*) override {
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
    case Ipopt::STOP_AT_TINY_STEP: return feasible ? 1 : 7;
    case Ipopt::LOCAL_INFEASIBILITY: return 2;  // global on a convex problem
    case Ipopt::DIVERGING_ITERATES: return feasible ? 5 : 7;
    case Ipopt::MAXITER_EXCEEDED:
    case Ipopt::CPUTIME_EXCEEDED:
    case Ipopt::USER_REQUESTED_STOP: return 4;
    default: return 7;
  }
}

// Ipopt's local infeasibility is global only on a convex problem. The
// linear rows alone are checked by a certified linear program: infeasible
// there settles it; feasible leaves Ipopt's verdict on the quadratic rows,
// and the log says so.
void check_infeasible(XPRSprob p, const quad_verdict& v, stop_state& stop) {
  model lin = p->m;
  bool quadratic = false;
  for (const row_form& f : v.rows.forms)
    if (!f.q.empty() && lin.rowtype[f.row] != 'N') {
      lin.rowtype[f.row] = 'N';
      quadratic = true;
    }
  if (!quadratic) return;  // a quadratic objective over linear rows: its caller checks
  lin.qrows.clear();
  clp_stop handler(&stop);
  rows_verdict rows = certify_rows(lin, ipopt_primal_tol(p), &handler);
  if (rows.kind == rows_kind::infeasible)
    say(p, 1, "The linear rows alone are infeasible.");
  else
    say(p, 3,
        rows.kind == rows_kind::feasible
            ? "Ipopt found no point of the quadratic rows; the linear rows alone are feasible. On a convex "
              "problem that means infeasible."
            : "Ipopt found no point of the quadratic rows; no linear program settles the linear rows. On a "
              "convex problem that means infeasible.");
}

}  // namespace

void solve_nlp_ipopt(XPRSprob p, const quad_verdict& v) {
  results& r = p->res;
  stop_state stop(p, p->ctl.i(8020));
  nlp_model nlp(p->m, v.rows, p->start.lpx);
  Ipopt::SmartPtr<ipopt_problem> prob = new ipopt_problem(nlp, stop);
  Ipopt::SmartPtr<Ipopt::IpoptApplication> app = IpoptApplicationFactory();
  set_ipopt_options(p, *app->Options(), "", v.rows.forms.empty());
  if (app->Initialize("") != Ipopt::Solve_Succeeded) {  // never an ipopt.opt of the working folder
    r.lpstatus = 7;
    return;
  }
  app->OptimizeTNLP(prob);
  interior_counts(r, prob->iterations);
  // The caller may fetch a point whatever the status: the last iterate.
  if (prob->x.empty()) {
    std::vector<double> x0(nlp.n());
    nlp.start(x0.data());
    nlp.solution(x0.data(), nullptr, r);
    r.lpstatus = 7;
    return;
  }
  bool feasible = nlp.feasible(prob->x.data(), ipopt_primal_tol(p));
  r.lpstatus = lp_status(prob->status, feasible);
  nlp.solution(prob->x.data(), prob->lambda.data(), r);
  if (r.lpstatus == 2) check_infeasible(p, v, stop);
}

}  // namespace opt
