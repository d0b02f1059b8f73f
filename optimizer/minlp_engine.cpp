// Mixed-integer problems with a quadratic objective or quadratic rows:
// Bonmin's branch-and-bound over Ipopt (its other algorithms abort or stall
// on these versions). Bonmin trusts convexity, which the caller has checked.
#include <cmath>
#include <cstring>
#include <vector>

#include "BonBonminSetup.hpp"
#include "BonCbc.hpp"
#include "BonTMINLP.hpp"
#include "CbcEventHandler.hpp"
#include "optimizer/ipopt_options.h"
#include "optimizer/nlp_forward.h"
#include "optimizer/nlp_model.h"
#include "optimizer/quad_engines.h"

namespace opt {
namespace {

using Ipopt::Index;
using Ipopt::Number;

// Presents the quadratic model to Bonmin: column types, linearity marks and ordered sets come from
// here, the rest of the interface from nlp_forward. It keeps a reference to the model, which must
// outlive it.
class bonmin_problem : public nlp_forward<Bonmin::TMINLP> {
 public:
  bonmin_problem(const nlp_model& nlp, const model& m) : nlp_forward(nlp), m_(m) { make_sets(); }

  bool get_variables_types(Index n, VariableType* types) override {
    for (int j = 0; j < n; ++j) {
      char t = m_.coltype[j];
      // Bonmin insists on bounds 0 and 1 for a binary column.
      bool binary = t == 'B' && m_.lb[j] == 0 && m_.ub[j] == 1;
      // A 'B' column with other bounds, say fixed at 1 and 1, goes in as INTEGER, and so does each
      // remaining type other than 'C'.
      types[j] = t == 'C' ? CONTINUOUS : binary ? BINARY : INTEGER;
    }
    return true;
  }
  bool get_variables_linearity(Index n, Ipopt::TNLP::LinearityType* types) override {
    for (int j = 0; j < n; ++j) types[j] = nlp_.column_is_nonlinear(j) ? Ipopt::TNLP::NON_LINEAR : Ipopt::TNLP::LINEAR;
    return true;
  }
  bool get_constraints_linearity(Index m, Ipopt::TNLP::LinearityType* types) override {
    for (int k = 0; k < m; ++k) types[k] = nlp_.row_is_quadratic(k) ? Ipopt::TNLP::NON_LINEAR : Ipopt::TNLP::LINEAR;
    return true;
  }
  // Nothing to store: solve_minlp_bonmin reads the point from the Bab object after the search.
  void finalize_solution(SolverReturn, Index, const Number*, Number) override {}
  const BranchingInfo* branchingInfo() const override { return nullptr; }
  const SosInfo* sosConstraints() const override { return sets_.num > 0 ? &sets_ : nullptr; }

 private:
  // The special ordered sets, in the arrays Bonmin frees itself.
  void make_sets() {
    int ns = static_cast<int>(m_.settype.size());
    if (ns == 0) return;
    int nz = static_cast<int>(m_.setind.size());
    sets_.num = ns;
    sets_.numNz = nz;
    sets_.types = new char[ns];
    sets_.priorities = new int[ns];
    sets_.starts = new int[ns + 1];
    sets_.indices = new int[nz];
    sets_.weights = new double[nz];
    // Offsets count from the first set, with one extra entry to end the last: sets of 3 and 2
    // members give 0, 3, 5.
    for (int s = 0; s <= ns; ++s) sets_.starts[s] = static_cast<int>(m_.setstart[s] - m_.setstart[0]);
    for (int s = 0; s < ns; ++s) {
      sets_.types[s] = static_cast<char>(m_.settype[s] - '0');  // 1 or 2, as numbers
      sets_.priorities[s] = 1;
    }
    std::memcpy(sets_.indices, m_.setind.data(), nz * sizeof(int));
    std::memcpy(sets_.weights, m_.setref.data(), nz * sizeof(double));
  }

  const model& m_;
  SosInfo sets_;
};

// Ends the search on an interrupt or at the time limit.
class bab_watch : public CbcEventHandler {
 public:
  explicit bab_watch(stop_state* s) : s_(s) {}
  CbcAction event(CbcEvent) override { return s_->must_stop() ? stop : noAction; }
  // Cbc keeps a clone of the handler it is given; the copied pointer makes each clone watch the
  // same stop_state, which must outlive the search.
  CbcEventHandler* clone() const override { return new bab_watch(*this); }

 private:
  stop_state* s_;
};

// A first reading only: solve_minlp_bonmin lowers 6 or 4 to 3 when no point came back, and 6 to 4
// when a stop was requested.
int mip_status(Bonmin::Bab::MipStatuses st) {
  switch (st) {
    case Bonmin::Bab::FeasibleOptimal: return 6;
    case Bonmin::Bab::ProvenInfeasible: return 5;
    case Bonmin::Bab::Feasible: return 4;
    case Bonmin::Bab::UnboundedOrInfeasible: return 7;
    default: return 3;
  }
}

// Must run between initializeOptionsAndJournalist and initialize, which reads the values. The
// shared Ipopt options go in first, so that the print_level set here has the last word.
void set_bonmin_options(XPRSprob p, Bonmin::BonminSetup& setup, bool linear_rows) {
  Ipopt::OptionsList& o = *setup.options();
  const control_set& c = p->ctl;
  set_ipopt_options(p, o, "", linear_rows);
  o.SetIntegerValue("print_level", 0);  // one Ipopt log per node is too much
  o.SetStringValue("bonmin.algorithm", "B-BB");
  o.SetIntegerValue("bonmin.bb_log_level", engine_output(p) ? 1 : 0);
  o.SetIntegerValue("bonmin.nlp_log_level", 0);
  o.SetIntegerValue("bonmin.node_limit", c.i(8018));
  o.SetNumericValue("bonmin.allowable_fraction_gap", c.d(7020));
  o.SetNumericValue("bonmin.allowable_gap", c.d(7019));
  o.SetNumericValue("bonmin.integer_tolerance", c.d(7009));
  if (int n = c.i(8021); n > 0) o.SetIntegerValue("bonmin.solution_limit", n);
  // Bonmin minimizes, so the cutoff is turned by the sense: with sense -1, a cutoff of 50 becomes
  // -50. A magnitude of 1e40 or more counts as no cutoff.
  if (double cutoff = c.d(7013); std::fabs(cutoff) < 1e40) o.SetNumericValue("bonmin.cutoff", cutoff * p->m.sense);
}

}  // namespace

void solve_minlp_bonmin(XPRSprob p, const quad_verdict& v) {
  const model& m = p->m;
  results& r = p->res;
  stop_state stop(p, p->ctl.i(8020));
  // The search starts from the loaded integer solution when there is one, else from the loaded LP
  // point.
  nlp_model nlp(m, v.rows, !p->start.mipsol.empty() ? p->start.mipsol : p->start.lpx);
  Ipopt::SmartPtr<bonmin_problem> prob = new bonmin_problem(nlp, m);
  Bonmin::BonminSetup setup;
  setup.initializeOptionsAndJournalist();
  setup.readOptionsString("");  // never a bonmin.opt of the working folder
  set_bonmin_options(p, setup, v.rows.forms.empty());
  setup.initialize(Ipopt::GetRawPtr(prob));
  Bonmin::Bab bab;
  bab_watch watch(&stop);
  bab.model().passInEventHandler(&watch);
  bab(setup);

  interior_counts(r, bab.iterationCount());
  r.nodes = bab.numNodes();
  r.mipstatus = mip_status(bab.mipStatus());
  double relax = bab.continuousRelaxation();
  // Without a usable relaxation value, lpstatus and lpobj are left as they were.
  if (std::isfinite(relax) && std::fabs(relax) < 1e40) {
    r.lpstatus = 1;
    r.lpobj = m.sense * relax;
  }
  double bound = bab.bestBound();
  // With no finite bound, the one that promises nothing: -kInf when minimizing, kInf when
  // maximizing.
  r.bestbound = std::fabs(bound) < 1e40 ? m.sense * bound : (m.sense > 0 ? -kInf : kInf);
  if (const double* x = bab.bestSolution()) {
    results point;
    // Slacks and objective come from the model evaluated at x, not from Bonmin's figures.
    nlp.solution(x, nullptr, point);
    r.have_mipsol = true;
    r.mipx = std::move(point.x);
    r.mipslack = std::move(point.slack);
    r.mipobj = point.lpobj;
    r.mipsols = std::max(1, bab.model().getSolutionCount());
    // Bonmin may call a point optimal within the gap tolerances; the bound then takes the
    // objective's value, so that no gap is reported.
    if (r.mipstatus == 6) r.bestbound = r.mipobj;
  } else if (r.mipstatus == 4 || r.mipstatus == 6) {
    r.mipstatus = 3;
  }
  // Once a stop was requested the tree may be unfinished, so the point stands as feasible rather
  // than optimal.
  if (stop.reason.load() != STOP_NONE && r.mipstatus == 6) r.mipstatus = 4;
}

}  // namespace opt
