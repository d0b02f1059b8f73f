// The calls that build a ray of unboundedness: XPRSgetunbvec,
// XPRSftran, XPRSgetpivotorder. The first of them solves the loaded problem
// once more by Clp's primal simplex (no presolve), from the last solve's
// basis, and keeps that engine with its final basis until the next load or
// optimize call; XPRSgetbasis then returns that basis, so that every answer
// describes the same simplex step.
//
// Numbering: variable i < R is the slack of row i, R + j is column j. The
// basis matrix has column j of A for a basic column, and for a basic slack
// -e_i when row i is a G row, +e_i otherwise.
#include <cmath>
#include <memory>

#include "ClpSimplex.hpp"
#include "OsiClpSolverInterface.hpp"
#include "optimizer/analysis.h"
#include "optimizer/basis.h"
#include "optimizer/guard.h"
#include "optimizer/lp_engine.h"
#include "optimizer/problem.h"

namespace opt {

analysis& analysis_of(XPRSprob p);  // iis_api.cpp

struct ray_state {
  ClpSimplex lp;
  std::unique_ptr<OsiClpSolverInterface> osi;
  int entering = -1;        // in the numbering above
  std::vector<int> basics;  // per basis position, in the numbering above
};

namespace {

double slack_sign(const model& m, int row) { return m.rowtype[row] == 'G' ? -1.0 : 1.0; }

// The engine at the unbounded step, built on the first call that needs it.
ray_state* ray_of(XPRSprob p, const char* call) {
  if (!p->m.loaded) {
    fail(p, std::string(call) + ": no problem is loaded");
    return nullptr;
  }
  if (p->res.lpstatus != 5) {
    fail(p, std::string(call) + ": the last solve did not find the problem unbounded");
    return nullptr;
  }
  analysis& a = analysis_of(p);
  if (a.ray) return a.ray.get();
  auto r = std::make_shared<ray_state>();
  ClpSimplex& s = r->lp;
  load_clp(p->m, s);
  s.setLogLevel(0);
  if (p->res.have_basis) put_clp_basis(s, p->res.rowstat, p->res.colstat);
  s.primal();
  if (s.status() != 2 || s.sequenceIn() < 0) {
    fail(p, std::string(call) + ": the primal simplex found no unbounded direction");
    return nullptr;
  }
  const int n = s.numberColumns(), m = s.numberRows();
  const int seq = s.sequenceIn();
  r->entering = seq < n ? m + seq : seq - n;
  // The statuses of this basis replace the last solve's.
  take_clp_basis(s, p->res.rowstat, p->res.colstat);
  p->res.have_basis = true;
  // A nonbasic free column reads as super-basic, which says nothing of its
  // direction: one that enters downwards is reported at its upper end.
  if (seq < n && s.getColumnStatus(seq) != ClpSimplex::basic && s.directionIn() < 0)
    p->res.colstat[seq] = 2;
  r->osi = std::make_unique<OsiClpSolverInterface>(&s, false);
  r->osi->enableFactorization();
  std::vector<int> basics(m);
  r->osi->getBasics(basics.data());
  for (int b : basics) r->basics.push_back(b < n ? m + b : b - n);
  a.ray = r;
  return r.get();
}

}  // namespace
}  // namespace opt

using opt::fail;

extern "C" {

int XPRSgetunbvec(XPRSprob prob, int* seq) {
  return opt::guarded(prob, "XPRSgetunbvec", [&]() -> int {
    if (!opt::valid(prob, "XPRSgetunbvec")) return 1;
    if (!seq) return fail(prob, "XPRSgetunbvec: no output");
    opt::ray_state* r = opt::ray_of(prob, "XPRSgetunbvec");
    if (!r) return 1;
    *seq = r->entering;
    return 0;
  });
}

int XPRSgetpivotorder(XPRSprob prob, int piv[]) {
  return opt::guarded(prob, "XPRSgetpivotorder", [&]() -> int {
    if (!opt::valid(prob, "XPRSgetpivotorder")) return 1;
    if (!piv) return fail(prob, "XPRSgetpivotorder: no output");
    opt::ray_state* r = opt::ray_of(prob, "XPRSgetpivotorder");
    if (!r) return 1;
    std::copy(r->basics.begin(), r->basics.end(), piv);
    return 0;
  });
}

// vec (one entry per row) becomes B^-1 vec, by basis position.
int XPRSftran(XPRSprob prob, double vec[]) {
  return opt::guarded(prob, "XPRSftran", [&]() -> int {
    if (!opt::valid(prob, "XPRSftran")) return 1;
    if (!vec) return fail(prob, "XPRSftran: no vector");
    opt::ray_state* r = opt::ray_of(prob, "XPRSftran");
    if (!r) return 1;
    const opt::model& m = prob->m;
    const int rows = r->lp.numberRows();
    std::vector<double> y(rows, 0.0), col(rows);
    for (int i = 0; i < rows; ++i) {
      if (vec[i] == 0) continue;
      r->osi->getBInvCol(i, col.data());
      for (int k = 0; k < rows; ++k) y[k] += vec[i] * col[k];
    }
    // The structural entries do not depend on the slacks' signs; the basic
    // slacks' entries follow from their rows: sign * y = vec - (A y) there.
    const CoinPackedMatrix* a = r->lp.matrix();
    std::vector<double> act(rows, 0.0);
    for (int k = 0; k < rows; ++k) {
      int v = r->basics[k];
      if (v < rows) continue;
      int j = v - rows;
      for (CoinBigIndex t = a->getVectorFirst(j); t < a->getVectorLast(j); ++t)
        act[a->getIndices()[t]] += a->getElements()[t] * y[k];
    }
    for (int k = 0; k < rows; ++k) {
      int v = r->basics[k];
      if (v < rows) y[k] = (vec[v] - act[v]) / opt::slack_sign(m, v);
    }
    std::copy(y.begin(), y.end(), vec);
    return 0;
  });
}

}  // extern "C"
