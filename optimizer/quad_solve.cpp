#include "optimizer/quad_solve.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>

#include "optimizer/contain.h"
#include "optimizer/convexity.h"
#include "optimizer/engine_modules.h"
#include "optimizer/minlp_fallback.h"
#include "optimizer/minlp_incumbent.h"
#include "optimizer/mip_engine.h"
#include "optimizer/qp_engine.h"
#include "optimizer/quad_engines.h"
#include "optimizer/xprs_names.h"

namespace opt {
namespace {

// Objective-type rows and forms whose terms cancelled out do not count, so such problems still
// take the linear-row engines.
bool has_quadratic_rows(const quad_verdict& v, const model& m) {
  for (const row_form& f : v.rows.forms)
    if (!f.q.empty() && m.rowtype[f.row] != 'N') return true;
  return false;
}

std::string signal_text(int sig) {
  if (sig == 0) return "without results";
  const char* name = ::strsignal(sig);
  return "by signal " + std::to_string(sig) +
         (name ? std::string(" (") + name + ")" : std::string());
}

}  // namespace

bool is_quadratic(const model& m) { return !m.qobjv.empty() || !m.qrows.empty(); }

int solve_quadratic(XPRSprob p, const char* flags, bool mip_call) {
  const model& m = p->m;
  results& r = p->res;
  r = results{};
  // Loaded first: the convexity check factorizes a dense Hessian with the
  // module's BLAS.
  std::string why;
  const nl_engines* nl = nonlinear_engines(why);
  if (nl) use_dense_cholesky(nl->dense_cholesky);
  quad_verdict v = check_quadratic(m, p->ctl.i(XPRS_CONVEXITYCHK) != 0);
  int cones = v.rows.cone_count;
  if (!v.convex) {
    say(p, 4, "The problem is not convex: " + v.why + ".");
    r.lpstatus = 8;
    r.mipstatus = mip_call ? 1 : 0;  // below 3: the report reads the LP status
    r.cones = cones;
    return 0;
  }
  if (!nl) {
    say(p, 4, "The engines of quadratic problems cannot be loaded: " + why + ".");
    r.lpstatus = 7;
    r.mipstatus = mip_call ? 1 : 0;
    r.cones = cones;
    return 0;
  }
  bool relaxation_only = flags && std::string_view(flags).find('l') != std::string_view::npos;
  bool search = mip_call && m.is_mip() && !relaxation_only;
  bool rows = has_quadratic_rows(v, m);
  // Priorities reach Bonmin; its variable choice ignores preferred
  // directions (the same node counts all up, all down or without them).
  if (search && std::any_of(m.direction.begin(), m.direction.end(),
                            [](char d) { return d == 'U' || d == 'D'; }))
    say(p, 3, "Preferred branching directions are not used by the quadratic search.");
  stop_state stop(p, p->ctl.i(XPRS_MAXTIME));
  // The child's results are whole: they carry the count of cones too. (The
  // quadratic-objective chain has no quadratic rows, so none.)
  child_outcome out =
      !search && !rows ? solve_qp_contained(p, flags, v, stop) : run_contained(p, stop, [&] {
        if (search)
          nl->solve_minlp(p, v);
        else
          nl->solve_nlp(p, v);
        r.cones = cones;
      });
  p->start.basis = false;  // used up by the child, as by a linear solve
  if (out.end == child_end::died && search && out.incumbent.empty() &&
      checked_search_applies(m, v) && !stop.must_stop()) {
    say(p, 4,
        "The engine process ended " + signal_text(out.signal) +
            "; a checked search goes on in a fresh one.");
    out = run_contained(p, stop, [&] {
      nl->solve_minlp_checked(p, v);
      r.cones = cones;
    });
  }
  if (out.end != child_end::finished) {
    r = results{};  // made here, from what the child left
    r.cones = cones;
    bool kept = search && results_from_incumbent(p, v, out.incumbent, r);
    if (out.end == child_end::killed && kept) {
      say(p, 3, "The engine did not stop when asked and was ended; its best solution is kept.");
    } else if (kept) {
      say(p, 4,
          "The engine process ended " + signal_text(out.signal) + "; its best solution is kept.");
    } else if (out.end == child_end::killed) {
      say(p, 3, "The engine did not stop when asked and was ended.");
      r.lpstatus = search ? 4 : 7;
      r.mipstatus = search ? 3 : 1;
    } else {
      say(p, 4,
          "The engine process ended " + signal_text(out.signal) + ": the problem is unsolved.");
      r.lpstatus = 7;
      r.mipstatus = 1;
    }
    if (!mip_call) r.mipstatus = 0;
  } else if (mip_call && !search) {
    mip_from_lp(r, relaxation_only);
  }
  return 0;
}

}  // namespace opt
