// The optimize calls: what every solve checks first, then the engine.
#include "optimizer/engine_log.h"
#include "optimizer/guard.h"
#include "optimizer/indicator_solve.h"
#include "optimizer/lp_engine.h"
#include "optimizer/mip_engine.h"
#include "optimizer/problem.h"
#include "optimizer/quad_solve.h"
#include "optimizer/sol_pool.h"

namespace {

// Delayed rows need no check: they are ordinary rows of the matrix from the
// start, which is always correct, only not lazy.
int refuse(XPRSprob p, const char* call, bool mip_call) {
  const opt::model& m = p->m;
  if (!m.loaded) return opt::fail(p, std::string(call) + ": no problem is loaded");
  // Solving without the indicator rows would answer a different problem.
  const char* missing = nullptr;
  if (!m.ind_row.empty() && !mip_call)
    missing = "indicator rows are enforced by XPRSmipoptimize only";
  else if (!m.ind_row.empty() && opt::is_quadratic(m))
    missing = "indicator rows in a quadratic problem are not supported yet";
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
  if (int rc = refuse(prob, "XPRSlpoptimize", false)) return rc;
  prob->analysis.reset();
  return finish(prob, opt::guarded(prob, "XPRSlpoptimize", [&] {
                  opt::cout_capture capture(prob);
                  return opt::is_quadratic(prob->m) ? opt::solve_quadratic(prob, flags, false)
                                                    : opt::solve_lp(prob, flags);
                }));
}

int XPRSmipoptimize(XPRSprob prob, const char* flags) {
  if (!opt::valid(prob, "XPRSmipoptimize")) return 1;
  if (int rc = refuse(prob, "XPRSmipoptimize", true)) return rc;
  prob->analysis.reset();
  prob->collect = !prob->pools.empty();
  int rc = opt::guarded(prob, "XPRSmipoptimize", [&] {
    opt::cout_capture capture(prob);
    if (opt::is_quadratic(prob->m)) return opt::solve_quadratic(prob, flags, true);
    if (!prob->m.ind_row.empty()) return opt::solve_with_indicators(prob, flags, opt::solve_mip);
    return opt::solve_mip(prob, flags);
  });
  if (prob->collect && rc == 0)
    rc = opt::guarded(prob, "XPRSmipoptimize", [&] {
      opt::pool_collect(prob);
      return 0;
    });
  prob->collect = false;
  return finish(prob, rc);
}

}  // extern "C"
