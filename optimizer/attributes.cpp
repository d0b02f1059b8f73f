// Attributes by number: problem sizes and what the last optimize left.
#include "optimizer/guard.h"
#include "optimizer/problem.h"
#include "optimizer/xprs_names.h"

using opt::fail;
using opt::valid;

extern "C" {

int XPRSgetintattrib(XPRSprob prob, int attrib, int* value) {
  return opt::guarded(prob, "XPRSgetintattrib", [&]() -> int {
    if (!valid(prob, "XPRSgetintattrib")) return 1;
    if (!value) return fail(prob, "XPRSgetintattrib: no place for the value");
    const opt::results& r = prob->res;
    switch (attrib) {
      case XPRS_ROWS:
        *value = prob->m.nrows;
        return 0;
      case XPRS_SIMPLEXITER:
        *value = r.simplex_iters;
        return 0;
      case XPRS_LPSTATUS:
        *value = r.lpstatus;
        return 0;
      case XPRS_MIPSTATUS:
        *value = r.mipstatus;
        return 0;
      case XPRS_NODES:
        *value = r.nodes;
        return 0;
      case XPRS_MIPSOLS:
        *value = r.mipsols;
        return 0;
      case XPRS_COLS:
        *value = prob->m.ncols;
        return 0;
      case XPRS_SPAREROWS:
        *value = 0;
        return 0;
      case XPRS_CONES:
        *value = r.cones;
        return 0;
      case XPRS_BARITER:
        *value = r.barrier_iters;
        return 0;
    }
    const opt::param_def* d = opt::find_param(attrib);
    if (d && !(d->kind & opt::K_CONTROL) && (d->kind & opt::K_INT)) {
      *value = 0;  // known, not computed by these engines
      return 0;
    }
    return fail(prob, "XPRSgetintattrib: unknown integer attribute " + std::to_string(attrib));
  });
}

int XPRSgetdblattrib(XPRSprob prob, int attrib, double* value) {
  return opt::guarded(prob, "XPRSgetdblattrib", [&]() -> int {
    if (!valid(prob, "XPRSgetdblattrib")) return 1;
    if (!value) return fail(prob, "XPRSgetdblattrib: no place for the value");
    const opt::results& r = prob->res;
    switch (attrib) {
      case XPRS_LPOBJVAL:
        *value = r.lpobj;
        return 0;
      case XPRS_MIPOBJVAL:
        *value = r.mipobj;
        return 0;
      case XPRS_BESTBOUND:
        *value = r.bestbound;
        return 0;
    }
    const opt::param_def* d = opt::find_param(attrib);
    if (d && !(d->kind & opt::K_CONTROL) && (d->kind & opt::K_DBL)) {
      *value = 0;
      return 0;
    }
    return fail(prob, "XPRSgetdblattrib: unknown double attribute " + std::to_string(attrib));
  });
}

}  // extern "C"
