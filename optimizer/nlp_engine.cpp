// Convex quadratically constrained problems (and quadratic ones Clp could
// not settle) with Ipopt.
#include <cmath>
#include <string>

#include "IpIpoptApplication.hpp"
#include "IpTNLP.hpp"
#include "optimizer/ipopt_options.h"
#include "optimizer/nlp_model.h"
#include "optimizer/quad_engines.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

constexpr double kNlpInf = 1e20;  // beyond Ipopt's 1e19: no bound

class ipopt_problem : public Ipopt::TNLP {
 public:
  ipopt_problem(const nlp_model& nlp, stop_state& stop) : nlp_(nlp), stop_(stop) {}

  bool get_nlp_info(Index& n, Index& m, Index& nnz_jac, Index& nnz_h, IndexStyleEnum& style) override {
    n = nlp_.n();
    m = nlp_.m();
    nnz_jac = nlp_.jac_nonzeros();
    nnz_h = nlp_.hess_nonzeros();
    style = C_STYLE;
    return true;
  }
  bool get_bounds_info(Index, Number* xl, Number* xu, Index, Number* gl, Number* gu) override {
    nlp_.bounds(xl, xu, gl, gu, kNlpInf);
    return true;
  }
  bool get_starting_point(Index, bool init_x, Number* x, bool, Number*, Number*, Index, bool, Number*) override {
    if (init_x) nlp_.start(x);
    return true;
  }
  bool eval_f(Index, const Number* x, bool, Number& f) override {
    f = nlp_.f(x);
    return true;
  }
  bool eval_grad_f(Index, const Number* x, bool, Number* g) override {
    nlp_.grad_f(x, g);
    return true;
  }
  bool eval_g(Index, const Number* x, bool, Index, Number* g) override {
    nlp_.g(x, g);
    return true;
  }
  bool eval_jac_g(Index, const Number* x, bool, Index, Index, Index* irow, Index* jcol, Number* vals) override {
    if (vals)
      nlp_.jac_values(x, vals);
    else
      nlp_.jac_structure(irow, jcol);
    return true;
  }
  bool eval_h(Index, const Number*, bool, Number obj_factor, Index, const Number* lambda, bool, Index, Index* irow,
              Index* jcol, Number* vals) override {
    if (vals)
      nlp_.hess_values(obj_factor, lambda, vals);
    else
      nlp_.hess_structure(irow, jcol);
    return true;
  }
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
  const nlp_model& nlp_;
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

}  // namespace

void set_ipopt_options(XPRSprob p, Ipopt::OptionsList& o, const std::string& prefix, bool linear_rows) {
  o.SetStringValue(prefix + "sb", "yes");
  o.SetIntegerValue(prefix + "print_level", engine_output(p) ? 5 : 0);
  o.SetNumericValue(prefix + "constr_viol_tol", p->ctl.d(7003));
  o.SetIntegerValue(prefix + "max_iter", p->ctl.i(8045));
  if (linear_rows) {
    o.SetStringValue(prefix + "jac_c_constant", "yes");
    o.SetStringValue(prefix + "jac_d_constant", "yes");
    o.SetStringValue(prefix + "hessian_constant", "yes");
  }
}

void solve_nlp_ipopt(XPRSprob p, const quad_verdict& v) {
  results& r = p->res;
  stop_state stop(p, p->ctl.i(8020));
  nlp_model nlp(p->m, v.rows, p->start.lpx);
  Ipopt::SmartPtr<ipopt_problem> prob = new ipopt_problem(nlp, stop);
  Ipopt::SmartPtr<Ipopt::IpoptApplication> app = IpoptApplicationFactory();
  set_ipopt_options(p, *app->Options(), "", v.rows.forms.empty());
  if (app->Initialize() != Ipopt::Solve_Succeeded) {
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
  bool feasible = nlp.feasible(prob->x.data(), 10 * p->ctl.d(7003));
  r.lpstatus = lp_status(prob->status, feasible);
  nlp.solution(prob->x.data(), prob->lambda.data(), r);
}

}  // namespace opt
