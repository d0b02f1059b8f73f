// The optimize calls: what every solve checks first, then the engine.
#include "optimizer/engine_log.h"
#include "optimizer/guard.h"
#include "optimizer/lp_engine.h"
#include "optimizer/mip_engine.h"
#include "optimizer/problem.h"
#include "optimizer/quad_solve.h"

namespace {

int refuse(XPRSprob p, const char* call) {
  const opt::model& m = p->m;
  if (!m.loaded) return opt::fail(p, std::string(call) + ": no problem is loaded");
  // No engine honours these rows yet: solving without them would answer a
  // different problem.
  const char* missing = !m.ind_row.empty()        ? "indicator rows are not supported yet"
                        : !m.delayed_rows.empty() ? "delayed rows are not supported yet"
                                                  : nullptr;
  if (missing) {
    std::string text = std::string(call) + ": " + missing;
    opt::say(p, 4, text);
    opt::flush_messages(p);
    return opt::fail(p, text);
  }
  return 0;
}

int finish(XPRSprob p, int rc) {
  p->stop.store(false);  // an interrupt ends one optimize call only
  opt::flush_messages(p);
  return rc;
}

}  // namespace

extern "C" {

int XPRSlpoptimize(XPRSprob prob, const char* flags) {
  if (!opt::valid(prob, "XPRSlpoptimize")) return 1;
  if (int rc = refuse(prob, "XPRSlpoptimize")) return rc;
  return finish(prob, opt::guarded(prob, "XPRSlpoptimize", [&] {
    opt::cout_capture capture(prob);
    return opt::is_quadratic(prob->m) ? opt::solve_quadratic(prob, flags, false) : opt::solve_lp(prob, flags);
  }));
}

int XPRSmipoptimize(XPRSprob prob, const char* flags) {
  if (!opt::valid(prob, "XPRSmipoptimize")) return 1;
  if (int rc = refuse(prob, "XPRSmipoptimize")) return rc;
  return finish(prob, opt::guarded(prob, "XPRSmipoptimize", [&] {
    opt::cout_capture capture(prob);
    return opt::is_quadratic(prob->m) ? opt::solve_quadratic(prob, flags, true) : opt::solve_mip(prob, flags);
  }));
}

}  // extern "C"
