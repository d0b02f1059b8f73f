/*
 * Collects several integer solutions in a solution pool and writes each to a file of its own.
 * pool_setup comes first and leaves the pool, and for a search also the enumerator and its
 * routine, in the file-level variables that the other functions read. With poolnbest above 1 the
 * solve goes through solve_pool_search, which hands pool_cull to the optimizer as its callback;
 * otherwise the pool just stays attached to the problem during the ordinary solve. pool_report
 * runs after the solve and does nothing if no pool was created.
 */
#include "driver/pool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/report.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/solve_message.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/output/suffix.h"
#include "solvers/output/write_sol.h"
#include "solvers/reader/mem.h"

namespace {

using enum_routine = int (*)(XPRSmipsolenum, XPRSprob, XPRSmipsolpool, XPRSmsehandler, void*, int*);

XPRSmipsolpool pool = nullptr;
XPRSmipsolenum enumerator = nullptr;
enum_routine routine = nullptr;

const char* plural(int n) { return n == 1 ? "" : "s"; }

}  // namespace

void pool_setup(load_result& r) {
  XPRSprob prob = run.prob;
  routine = nullptr;
  enumerator = nullptr;
  XPRS_msp_create(&pool);
  XPRS_msp_probattach(pool, prob);
  if (settings.poolnbest > 1) {
    // The sense must be read before r.op is overwritten. From then on only the routine records it,
    // which is why export_problem asks pool_search_maximizes.
    routine = r.op == solve_op::maximize ? XPRS_mse_maxim : XPRS_mse_minim;
    r.op = solve_op::pool_search;
    XPRS_mse_create(&enumerator);
  }
  XPRSsetintcontrol(prob, 8427, 0);
  // The value 2 leaves a setting's bit as the optimizer has it. Otherwise just that bit changes:
  // from 8, pooldualred 0 and pooldupcol 1 give 32.
  if (settings.pooldualred == 2 && settings.pooldupcol == 2) return;
  int ops = 0;
  XPRSgetintcontrol(prob, 8077, &ops);
  if (settings.pooldualred == 0) ops &= ~8;
  if (settings.pooldualred == 1) ops |= 8;
  if (settings.pooldupcol == 0) ops &= ~32;
  if (settings.pooldupcol == 1) ops |= 32;
  XPRSsetintcontrol(prob, 8077, ops);
}

bool pool_search_maximizes() {
  return routine == XPRS_mse_maxim;  // set only for a pool search
}

// Needs a pool_setup with poolnbest above 1; without it routine is null.
int solve_pool_search(XPRSprob prob, const char*) {
  return routine(enumerator, prob, pool, pool_cull, nullptr, &settings.poolnbest);
}

// Makes room when a new solution arrives and the pool already holds *max_sols; a limit of 0 or
// less culls nothing. Returns 1 as soon as an optimizer call fails, else 0.
int pool_cull(XPRSmipsolenum mse, XPRSprob, XPRSmipsolpool msp, void*, int* max_sols,
              const double x[], int ncols, double obj, double*, int* reject, int* update_cutoff) {
  if (*max_sols <= 0) return 0;
  int stored = 0;
  if (XPRS_mse_getintattrib(mse, 6600, &stored) != 0) return 1;
  if (stored < *max_sols) return 0;
  int d = -1, e = -1;
  if (XPRS_mse_getintcontrol(mse, 6601, &d) != 0 || XPRS_mse_getintcontrol(mse, 6602, &e) != 0)
    return 1;
  // At least one entry, since the fallback below asks for one solution even when both controls are
  // 0 or negative.
  std::vector<int> list(static_cast<std::size_t>(std::max({d, 1, e})));
  int removed = 0;
  // Up to want solutions by the metric, each deleted from the pool.
  auto cull = [&](int metric, int want, double value, const double* v, int n) {
    int count = 0;
    if (XPRS_mse_getcullchoice(mse, metric, list.data(), want, &count, value, v, n, reject) != 0)
      return false;
    for (int k = 0; k < count; ++k)
      if (XPRS_msp_delsol(msp, list[static_cast<std::size_t>(k)], nullptr) != 0) return false;
    removed += count;
    return true;
  };
  if (d >= 0 && !cull(6604, d, obj, nullptr, 0)) return 1;
  if (e >= 0 && !cull(6605, e, 0, x, ncols)) return 1;
  // Neither metric freed a place and the new solution was not rejected, so one solution is culled
  // by objective. From here d tells whether that worked.
  if (removed == 0 && !*reject) {
    d = 1;
    int count = 0;
    if (XPRS_mse_getcullchoice(mse, 6604, list.data(), d, &count, obj, nullptr, 0, reject) != 0)
      return 1;
    if (!*reject && count == 1) {
      if (XPRS_msp_delsol(msp, list[0], nullptr) != 0) return 1;
      removed = 1;
    } else {
      d = 0;
    }
  }
  // True when exactly one of these holds: the new solution is rejected, or a single one was
  // removed. Rejected with none removed sets the flag; rejected with one removed, or kept with two
  // removed, does not. A d still negative rules it out.
  if ((*reject != 0) != (removed == 1) && d >= 0) *update_cutoff = 1;
  return 0;
}

void pool_report(KEL* k) {
  if (!pool) return;
  // Static, as per_obj is from the record's memory, so the addresses given to suf_put_ints stay
  // valid after the return.
  static int size;
  size = 0;
  if (enumerator)
    XPRS_mse_getintattrib(enumerator, 6600, &size);
  else
    XPRS_msp_getintattrib(pool, 6208, &size);
  auto* per_obj = static_cast<int*>(mem_zalloc(k, sizeof(int) * (k->obj_count + 1)));
  if (k->obj_no >= 0) per_obj[k->obj_no] = size;
  suf_put_ints("npool", SUF_PROB, &size);
  suf_put_ints("npool", SUF_OBJ, per_obj);
  if (size <= 0) {
    msg_add("\n%d solutions in solution pool.", size);
    return;
  }

  std::vector<int> ids(static_cast<std::size_t>(size));
  int got = 0;
  const char* lister = enumerator ? "XPRS_mse_getsollist" : "XPRS_msp_getsollist";
  if (enumerator)
    XPRS_mse_getsollist(enumerator, 6604, 1, size, ids.data(), &got, nullptr);
  else
    XPRS_msp_getsollist(pool, nullptr, 0, 0, 1, size, ids.data(), &got, nullptr);
  if (got != size) {
    msg_add("\n%s reports %d rather than %d solutions in pool.", lister, got, size);
    // Keeps the loop within ids: with size 5, a reported 7 becomes 5, while 3 stays 3.
    got = std::clamp(got, 0, size);
  }

  const int n = k->var_count;
  std::vector<double> x(static_cast<std::size_t>(n) + 1);
  int written = 0;
  for (int m = 1; m <= got; ++m) {
    int id = ids[static_cast<std::size_t>(m - 1)], status = 0, cols = 0;
    if (XPRS_msp_getsol(pool, id, &status, x.data(), 0, n - 1, &cols) != 0 || cols <= 0) break;
    // Clears what the previous member left behind: with 10 variables and cols 6, entries 6 onward
    // become 0. The min keeps the start inside x if cols exceeds n.
    std::fill(x.begin() + std::min(cols, n), x.end(), 0.0);
    double obj = 0;
    if (enumerator)
      XPRS_mse_getsolmetric(enumerator, id, &status, 6604, &obj);
    else
      XPRS_msp_getdblattribprobsol(pool, run.prob, id, &status, 6500, &obj);
    char num[64], message[1200];
    fmt_snprint(message, sizeof message, "Solution pool member %d (of %d); objective %s", m, size,
                objective_text(num, obj));
    std::string file = std::string(settings.poolstub) + std::to_string(m) + ".sol";
    // The first failure ends the loop, so written can be below got, and the closing message
    // reports the files really written.
    if (write_sol(k, message, x.data(), nullptr, nullptr, file.c_str()) != 0) break;
    ++written;
  }
  msg_add("\nWrote %d solution%s from the solution pool (poolstub=\"%s\").", written,
          plural(written), settings.poolstub);
}
