#include "optimizer/nonlinear/minlp_polish.h"

#include <algorithm>
#include <cmath>

#include "IpIpoptApplication.hpp"
#include "IpTNLP.hpp"
#include "optimizer/minlp_incumbent.h"
#include "optimizer/nonlinear/ipopt_options.h"
#include "optimizer/nonlinear/nlp_forward.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

// The continuous problem left when the integer columns are fixed.
class fixed_problem : public nlp_forward<Ipopt::TNLP> {
 public:
  fixed_problem(const nlp_model& nlp, std::vector<double> lo, std::vector<double> up,
                std::vector<double> x0)
      : nlp_forward(nlp), lo_(std::move(lo)), up_(std::move(up)), x0_(std::move(x0)) {}

  bool get_bounds_info(Index n, Number* xl, Number* xu, Index m, Number* gl, Number* gu) override {
    nlp_.bounds(xl, xu, gl, gu, kNlpInf);
    for (int j = 0; j < n; ++j) {
      xl[j] = std::max(xl[j], lo_[j]);
      xu[j] = std::min(xu[j], up_[j]);
    }
    (void)m;
    return true;
  }
  bool get_starting_point(Index, bool init_x, Number* x, bool, Number*, Number*, Index, bool,
                          Number*) override {
    if (init_x) std::copy(x0_.begin(), x0_.end(), x);
    return true;
  }
  void finalize_solution(Ipopt::SolverReturn st, Index n, const Number* x, const Number*,
                         const Number*, Index, const Number*, const Number*, Number,
                         const Ipopt::IpoptData*, Ipopt::IpoptCalculatedQuantities*) override {
    status = st;
    this->x.assign(x, x + n);
  }

  Ipopt::SolverReturn status = Ipopt::UNASSIGNED;
  std::vector<double> x;

 private:
  std::vector<double> lo_, up_, x0_;
};

bool usable(Ipopt::SolverReturn st) {
  return st == Ipopt::SUCCESS || st == Ipopt::STOP_AT_ACCEPTABLE_POINT ||
         st == Ipopt::STOP_AT_TINY_STEP || st == Ipopt::FEASIBLE_POINT_FOUND;
}

}  // namespace

bool polish_incumbent(XPRSprob p, const nlp_model& nlp, std::vector<double>& x, double time_limit) {
  const model& m = p->m;
  int n = m.ncols;
  std::vector<double> lo(m.lb), up(m.ub), start(x);
  for (int j = 0; j < n; ++j)
    if (integer_column(m, j)) lo[j] = up[j] = start[j] = std::round(x[j]);
  double inttol = p->ctl.d(7009);
  for (int j : m.setind)
    if (std::fabs(x[j]) <= inttol) lo[j] = up[j] = start[j] = 0;
  std::vector<double> best;
  if (std::equal(lo.begin(), lo.end(), up.begin())) {
    best = start;  // nothing continuous left: the rounded point as it is
  } else {
    for (int j = 0; j < n; ++j) start[j] = std::clamp(start[j], lo[j], up[j]);
    // Bounds kept exactly first; fixed binaries can leave rows such as
    // x - 27.5 b <= 0, x >= 0 without an interior, where that fails and a
    // tiny relaxation does not (its point is brought back into the bounds).
    for (bool relax : {false, true}) {
      Ipopt::SmartPtr<fixed_problem> prob = new fixed_problem(nlp, lo, up, start);
      Ipopt::SmartPtr<Ipopt::IpoptApplication> app = IpoptApplicationFactory();
      Ipopt::OptionsList& o = *app->Options();
      set_ipopt_options(p, o, "", false);
      o.SetIntegerValue("print_level", 0);
      // Removing the fixed columns can leave more equations than columns
      // (a row fixing an integer by itself): Ipopt then refuses to start.
      // Kept in nearly fixed bounds, they are put back at their values below.
      o.SetStringValue("fixed_variable_treatment", "relax_bounds");
      if (relax) relax_bounds_for_search(o, "");
      if (time_limit > 0) o.SetNumericValue("max_cpu_time", time_limit);
      if (app->Initialize("") != Ipopt::Solve_Succeeded) return false;
      app->OptimizeTNLP(prob);
      if (prob->x.size() != static_cast<std::size_t>(n) || !usable(prob->status)) continue;
      best = std::move(prob->x);
      for (int j = 0; j < n; ++j) best[j] = std::clamp(best[j], lo[j], up[j]);
      if (acceptable_incumbent(p, nlp, best.data())) break;
      best.clear();
    }
    if (best.empty()) return false;
  }
  if (!acceptable_incumbent(p, nlp, best.data())) return false;
  double f0 = nlp.f(x.data()), f1 = nlp.f(best.data());
  if (!(f1 <= f0 + 1e-9 * (1 + std::fabs(f0)))) return false;
  bool changed = best != x;
  x = std::move(best);
  return changed;
}

}  // namespace opt
