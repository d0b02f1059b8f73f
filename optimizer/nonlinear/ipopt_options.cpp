#include "optimizer/nonlinear/ipopt_options.h"

#include <algorithm>

#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

// BARGAPSTOP's automatic value, Ipopt's `tol` (its scaled optimality
// error). Ipopt's own default, 1e-8, leaves objectives wrong in the ninth
// digit (hs065: 0.9535288593 for 0.9535288568).
constexpr double kAutoGap = 1e-10;

}  // namespace

// Ipopt relaxes every bound by 1e-8 of its size unless told not to; its
// optima then lie slightly outside the rows (objectives below the true
// value on minimizations). With no relaxation the point keeps the bounds
// and the rows within the primal tolerance.
void set_ipopt_options(XPRSprob p, Ipopt::OptionsList& o, const std::string& prefix,
                       bool linear_rows) {
  const control_set& c = p->ctl;
  double gap = c.d(XPRS_BARGAPSTOP) > 0 ? c.d(XPRS_BARGAPSTOP) : kAutoGap;
  double primal = ipopt_primal_tol(p);
  double dual = c.d(XPRS_BARDUALSTOP) > 0 ? c.d(XPRS_BARDUALSTOP) : c.d(XPRS_OPTIMALITYTOL);
  o.SetStringValue(prefix + "sb", "yes");
  o.SetIntegerValue(prefix + "print_level", engine_output(p) ? 5 : 0);
  o.SetNumericValue(prefix + "bound_relax_factor", 0);
  o.SetNumericValue(prefix + "tol", gap);
  o.SetNumericValue(prefix + "constr_viol_tol", primal);
  o.SetNumericValue(prefix + "dual_inf_tol", dual);
  // A point Ipopt settles for when the tolerances are out of reach: what its
  // default calls converged, and never outside the primal tolerance.
  o.SetNumericValue(prefix + "acceptable_tol", std::max(gap, 1e-8));
  o.SetNumericValue(prefix + "acceptable_constr_viol_tol", primal);
  o.SetIntegerValue(prefix + "max_iter", c.i(XPRS_BARITERLIMIT));
  if (linear_rows) {
    o.SetStringValue(prefix + "jac_c_constant", "yes");
    o.SetStringValue(prefix + "jac_d_constant", "yes");
    o.SetStringValue(prefix + "hessian_constant", "yes");
  }
}

void relax_bounds_for_search(Ipopt::OptionsList& o, const std::string& prefix) {
  o.SetNumericValue(prefix + "bound_relax_factor", 1e-10);
}

}  // namespace opt
