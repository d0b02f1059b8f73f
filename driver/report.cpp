/*
 * Turns the state the optimizer ends in into the solve message, result code, suffixes and solution
 * file. report_phase takes the MIP or the LP branch by the second optimize flag, and both work on
 * one values pair that starts out pointing at the run context's buffers and is nulled when there
 * is nothing to return. The message grows by appending, so the order of the steps is the order of
 * the text. The basis is read before the ray step, which may solve again, and write_sol comes last
 * because rounding and the pool report still act on what it writes.
 */
#include "driver/report.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "driver/analysis.h"
#include "driver/load.h"
#include "driver/pool.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/solve_message.h"
#include "driver/status_tables.h"
#include "solvers/kel.h"
#include "solvers/options/options.h"
#include "solvers/output/fmt.h"
#include "solvers/output/suffix.h"
#include "solvers/output/write_sol.h"
#include "solvers/reader/exit.h"
#include "solvers/reader/mem.h"

namespace {

int int_attr(int attr) {
  int v = 0;
  XPRSgetintattrib(run.prob, attr, &v);
  return v;
}

double dbl_attr(int attr) {
  double v = 0;
  XPRSgetdblattrib(run.prob, attr, &v);
  return v;
}

const char* plural(int n) { return n == 1 ? "" : "s"; }

// Values handed to write_sol; either may become absent.
struct values {
  // Both point into buffers of the run context, so nulling them frees nothing. A null primal also
  // makes check_integrality return at once.
  double* primal;
  double* dual;
  void none() { primal = dual = nullptr; }
};

void status_line(KEL* k, const status_row* row) {
  msg_add("%s", row->text);
  k->solve_result = row->code;
}

// A MIP search that stopped before it began reports the relaxation's status:
// its text and code, no values; an infeasible relaxation gets its IIS as an
// infeasible LP does.
void relaxation_status(KEL* k, int mip_status) {
  // The MIP status row is only the fallback, for an LP status the table does not know.
  int lp_status = int_attr(1010);
  const status_row* row = lp_status_row(lp_status);
  status_line(k, row ? row : mip_status_row(mip_status));
  if (lp_status == 2 && settings.iis) iis_step(k);
}

// best_bound: the search's bound on the objective, when it began.
void mip_report(KEL* k, values& v, double& best_bound) {
  char num[40];
  int status = int_attr(1011);
  // Returning here leaves best_bound at the infinity report_phase gave it, and no node count is
  // added.
  if (status < 3) {
    relaxation_status(k, status);
    v.none();
    return;
  }
  best_bound = dbl_attr(2004);
  const status_row* row = mip_status_row(status);
  if (!row) driver_error("unrecognised global status");
  status_line(k, row);
  if (status == 3 || status == 5) {
    // Statuses 3 and 5 bring no integer point, so the bound is the only figure to show; 4 and 6
    // bring one and show its objective instead.
    msg_add("\nBest bound determined so far %s", objective_text(num, best_bound));
    // No integer point because the relaxation has none: its IIS answers why.
    if (status == 5 && settings.iis && int_attr(1010) == 2) iis_step(k);
    v.none();
  } else if (status == 4 || status == 6) {
    msg_add("\nBest integer solution found %s", objective_text(num, dbl_attr(2003)));
    int found = int_attr(1017);
    if (found > 1) msg_add("\n%d integer solutions have been found", found);
    if (XPRSgetmipsol(run.prob, v.primal, nullptr) != 0) driver_error("preparing solution file");
  } else {
    v.none();
  }
  int nodes = int_attr(1013);
  msg_add("\n%d branch and bound node%s", nodes, plural(nodes));
}

// Leaves the optimizer with every row basic and every column at its lower
// bound, so that the statuses reported say so.
void all_slack_basis(const load_result& r) {
  // The caller must drop its values afterwards, since the buffers then hold integers.
  // basis_statuses later reads this basis back from the optimizer.
  KEL* k = r.problem;
  // The status lists live in the value buffers, which carry no values now.
  std::size_t rows = static_cast<std::size_t>(r.ctx.row_room);
  auto* rstat = reinterpret_cast<int*>(r.ctx.dual);
  auto* cstat = reinterpret_cast<int*>(r.ctx.primal);
  for (std::size_t i = 0; i < rows; ++i) rstat[i] = 1;
  // The loop runs one past var_count to cover a column the load may have added; the row list
  // likewise spans row_room rather than the constraint count.
  for (int j = 0; j <= k->var_count; ++j) cstat[j] = 0;
  XPRSloadbasis(run.prob, rstat, cstat);
}

void lp_report(const load_result& r, values& v, int& lp_status, int& simplex, int& barrier) {
  char num[40];
  lp_status = int_attr(1010);
  const status_row* row = lp_status_row(lp_status);
  if (row) {
    status_line(r.problem, row);
  } else {
    msg_add("Unexpected LP status %d", lp_status);
    r.problem->solve_result = 502;
  }
  if (lp_status == 1) msg_add("\nObjective %s", objective_text(num, dbl_attr(2001)));
  // Both counts are taken before iis_step and send_ray can run. A further solve changes these same
  // attributes, and the message and basis_statuses need the figures of the main solve.
  barrier = int_attr(5001);
  simplex = int_attr(1009);
  if (r.optimize_flags[0] == 'b' || barrier > 0) {
    int threads = -1;
    XPRSgetintcontrol(run.prob, 8053, &threads);
    if (threads > 1) msg_add("\n%d processors used.", threads);
  }
  // The order of these cases matters. An infeasible LP with iis on stops at the first, even with
  // no iterations done, so its basis is not replaced. With iis off, status 2 and zero iterations
  // reaches all_slack_basis, while status 2 after 12 simplex iterations has its values fetched.
  if (lp_status == 2 && settings.iis) {
    iis_step(r.problem);
    v.none();
  } else if (!row || lp_status == 7 || lp_status == 8) {
    v.none();
  } else if (simplex == 0 && barrier == 0 && (lp_status == 2 || lp_status == 5)) {
    all_slack_basis(r);
    v.none();
  } else if (XPRSgetlpsol(run.prob, v.primal, nullptr, v.dual, nullptr) != 0) {
    driver_error("preparing solution file");
  }
  if (simplex > 0) msg_add("\n%d simplex iteration%s", simplex, plural(simplex));
  if (barrier > 0) msg_add("\n%d barrier iteration%s", barrier, plural(barrier));
}

void attach_best_bound(KEL* k, double best_bound) {
  static double problem_value;
  // Static, so the address handed to suf_put_reals stays valid after the return. obj_no indexes
  // per_obj below, so the caller must have a chosen objective; the other objectives keep 0.
  problem_value = best_bound;
  auto* per_obj = static_cast<double*>(mem_zalloc(k, sizeof(double) * (k->obj_count + 1)));
  per_obj[k->obj_no] = best_bound;
  suf_put_reals("bestbound", SUF_PROB, &problem_value);
  suf_put_reals("bestbound", SUF_OBJ, per_obj);
}

void no_basis(const run_context& c) {
  msg_add("\nNo basis.");
  // Clearing only the output bit keeps the other bits of the suffix kinds, such as the input mark.
  c.var_sstatus->kind &= ~SUF_OUTPUT;
  c.con_sstatus->kind &= ~SUF_OUTPUT;
}

void basis_statuses(const load_result& r, int simplex, int barrier) {
  KEL* k = r.problem;
  const run_context& c = r.ctx;
  // Barrier iterations without simplex ones mean no crossover took place, and an interior point
  // has no basis. After a MIP both counts are still 0, so this test lets it through.
  if (barrier > 0 && simplex == 0) {
    no_basis(c);
    return;
  }
  if (!(k->header_flags & 1) && !k->vorn_flag) return;
  if (c.quad_obj_int_count) {
    no_basis(c);
    return;
  }
  std::memset(c.col_status, 0, sizeof(int) * k->var_count);
  std::memset(c.row_status, 0, sizeof(int) * k->con_count);
  if (XPRSgetbasis(run.prob, c.row_status, c.col_status) != 0) {
    no_basis(c);
    return;
  }
  // Only the problem's own columns and constraints are translated; rows or columns the load added
  // lie beyond these counts.
  map_statuses(c.col_status, k->var_count, outgoing_status_map, 3, "outgoing cstat");
  map_statuses(c.row_status, k->con_count, outgoing_status_map, 3, "outgoing rstat");
}

}  // namespace

void check_integrality(const load_result& r, double* x) {
  KEL* k = r.problem;
  int lin = k->lin_bin_count + k->lin_int_count;
  int nlo = k->nl_int_obj_count;
  int round = settings.round;
  // A relaxed solve is skipped because fractional values are expected there, and a negative round
  // turns the whole check off.
  if (lin + nlo <= 0 || !x || r.optimize_flags[1] == 'l' || round < 0) return;
  double maxerr = 0;
  int count = 0;
  auto check = [&](int j) {
    // With x[j] = 2.9999, r is 3 and d is -0.0001, so it counts as one and maxerr becomes 0.0001.
    // Under the default round of 1 the value is stored back as 3.
    double r = std::floor(x[j] + 0.5);
    double d = x[j] - r;
    if (d == 0) return;
    ++count;
    if (std::fabs(d) > maxerr) maxerr = std::fabs(d);
    if (round & 1) x[j] = r;
  };
  // With 10 variables and lin = 3 this checks columns 7, 8 and 9.
  for (int j = k->var_count - lin; j < k->var_count; ++j)
    if (j >= 0) check(j);
  for (int j = k->nl_var_obj_count - nlo; j < k->nl_var_obj_count; ++j)
    if (j >= 0) check(j);
  // Deviations below 1e-9 go unreported unless bit 8 is set, but values already rounded above stay
  // rounded.
  if (count == 0 || !(maxerr >= 1e-9 || (round & 8))) return;
  // Bit 2 keeps the result code as it is and bit 4 silences the message. Otherwise a code of 0
  // becomes 10, while codes from 200 up are left alone.
  if (k->solve_result < 200 && !(round & 2)) k->solve_result += 10;
  if (!(round & 4))
    msg_add("\n%d integer variables %srounded (maxerr = %g).\n%s\n", count,
            (round & 1) ? "" : "would be ", maxerr,
            "Reducing miptol to something < maxerr might help.");
}

const char* objective_text(char* buf, double v) {
  // -1 marks the variable as not yet read. Text that is no number and negative numbers both end as
  // 0, so the environment is consulted once only.
  static int digits = -1;
  if (digits < 0) {
    const char* s = std::getenv("objective_precision");
    digits = s ? static_cast<int>(std::strtol(s, nullptr, 10)) : 0;
    if (digits < 0) digits = 0;
  }
  num_to_text(buf, v, digits);
  return buf;
}

void report_phase(const load_result& r) {
  KEL* k = r.problem;
  values v{r.ctx.primal, r.ctx.dual};
  bool chosen = k->obj_no >= 0;
  // Best known bound on the chosen objective, for the bestbound suffixes.
  double best_bound = 0;
  // A pool search hides the sense behind its own operation, hence the second test. The infinity
  // survives for an LP and for a search that never began, because only mip_report overwrites it.
  if (chosen)
    best_bound = r.op == solve_op::maximize || pool_search_maximizes()
                     ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
  msg_reset();
  msg_add("%s: ", driver_options.banner_name);

  // -1 stays in place for a MIP, so the ray step below runs for an unbounded LP only.
  int lp_status = -1, simplex = 0, barrier = 0;
  if (r.optimize_flags[1] == 'g')
    mip_report(k, v, best_bound);
  else
    lp_report(r, v, lp_status, simplex, barrier);

  if (settings.bestbound && chosen) attach_best_bound(k, best_bound);
  // Must come before send_ray, which may solve again by the primal simplex and so replace the
  // basis of the reported solve.
  basis_statuses(r, simplex, barrier);

  if (lp_status == 5 && send_ray(r) != 0)
    msg_add("\nNo unbounded vector%s.", settings.ray ? "" : " requested");

  if (r.ctx.quad_count) {
    int cones = int_attr(1307);
    if (cones > 0) msg_add("\n%d cones detected.", cones);
  }
  check_integrality(r, v.primal);
  pool_report(k);

  if (write_sol(k, msg_text(), v.primal, v.dual, &driver_options, nullptr) != 0) kel_exit(2);
}
