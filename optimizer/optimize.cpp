// The optimize calls: what every solve checks first, then the engine.
#include <cstring>

#include "optimizer/delayed_solve.h"
#include "optimizer/engine_log.h"
#include "optimizer/guard.h"
#include "optimizer/indicator_form.h"
#include "optimizer/indicator_solve.h"
#include "optimizer/lp_engine.h"
#include "optimizer/mip_engine.h"
#include "optimizer/problem.h"
#include "optimizer/quad_solve.h"
#include "optimizer/sol_pool.h"

namespace {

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

// A linear MIP: through the written-out form when it has indicator rows or
// sets Cbc cannot take as they are.
int solve_linear_mip(XPRSprob p, const char* flags) {
  if (opt::needs_written_form(p->m)) return opt::solve_with_indicators(p, flags, opt::solve_mip);
  return opt::solve_mip(p, flags);
}

// Runs after the engine even when it threw: the engine's own barrier
// (inside the call's) makes its throw a return code first.
int finish(XPRSprob p, int rc) {
  p->stop.store(false);  // an interrupt ends one optimize call only
  opt::flush_messages(p);
  return rc;
}

}  // namespace

extern "C" {

int XPRSlpoptimize(XPRSprob prob, const char* flags) {
  return opt::guarded(prob, "XPRSlpoptimize", [&]() -> int {
    if (!opt::valid(prob, "XPRSlpoptimize")) return 1;
    if (int rc = refuse(prob, "XPRSlpoptimize", false)) return rc;
    prob->analysis.reset();
    return finish(prob, opt::guarded(prob, "XPRSlpoptimize", [&] {
                    opt::cout_capture capture(prob);
                    return opt::is_quadratic(prob->m) ? opt::solve_quadratic(prob, flags, false)
                                                      : opt::solve_lp(prob, flags);
                  }));
  });
}

int XPRSmipoptimize(XPRSprob prob, const char* flags) {
  return opt::guarded(prob, "XPRSmipoptimize", [&]() -> int {
    if (!opt::valid(prob, "XPRSmipoptimize")) return 1;
    if (int rc = refuse(prob, "XPRSmipoptimize", true)) return rc;
    prob->analysis.reset();
    prob->collect = !prob->pools.empty();
    int rc = opt::guarded(prob, "XPRSmipoptimize", [&] {
      opt::cout_capture capture(prob);
      if (opt::is_quadratic(prob->m)) return opt::solve_quadratic(prob, flags, true);
      // Delayed rows act in a search only; as the relaxation alone (flag l)
      // or without integers they are ordinary rows.
      bool search = prob->m.is_mip() && !(flags && std::strchr(flags, 'l'));
      if (search) return opt::solve_with_delayed_rows(prob, flags, solve_linear_mip);
      return solve_linear_mip(prob, flags);
    });
    if (prob->collect && rc == 0)
      rc = opt::guarded(prob, "XPRSmipoptimize", [&] {
        opt::pool_collect(prob);
        return 0;
      });
    prob->collect = false;
    return finish(prob, rc);
  });
}

}  // extern "C"
