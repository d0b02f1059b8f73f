/*
 * Routes a solve: problems without integer columns or sets, and relaxation-only calls, go to the
 * linear engine, the others to a search engine looked up at run time.
 */
#include <string>
#include <string_view>

#include "optimizer/engine_modules.h"
#include "optimizer/lp_engine.h"
#include "optimizer/mip_engine.h"

namespace opt {

void mip_from_lp(results& r, bool relaxation_only) {
  switch (r.lpstatus) {
    case 1:
      if (relaxation_only) {
        // Leaves have_mipsol and the MIP values untouched, since x may be fractional here.
        r.mipstatus = 2;
        break;
      }
      r.mipstatus = 6;
      r.mipobj = r.bestbound = r.lpobj;
      r.mipx = r.x;
      r.mipslack = r.slack;
      r.have_mipsol = true;
      r.mipsols = 1;
      break;
    case 2:
      r.mipstatus = 5;
      break;
    case 5:
      r.mipstatus = 7;
      break;
    default:
      r.mipstatus = 1;
  }
}

int solve_mip(XPRSprob p, const char* flags) {
  bool relaxation_only = flags && std::string_view(flags).find('l') != std::string_view::npos;
  if (!p->m.is_mip() || relaxation_only) {
    // The linear engine, with the MIP status read from the LP status.
    if (int rc = solve_lp(p, flags)) return rc;
    mip_from_lp(p->res, relaxation_only);
    return 0;
  }
  std::string why;
  const search_engines* search = search_engine(why);
  if (!search) {
    results& r = p->res;
    // Drops the previous solve's results so no old solution survives; the call still returns 0,
    // and only the statuses and message tell of the failure.
    r = results{};
    say(p, 4, "The search engine cannot be loaded: " + why + ".");
    r.lpstatus = 7;
    r.mipstatus = 1;
    return 0;
  }
  return search->solve_mip(p);
}

}  // namespace opt
