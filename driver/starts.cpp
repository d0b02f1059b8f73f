/*
 * Hands the optimizer what the user supplied to start from: branching priorities and directions,
 * lazy rows, a primal and dual start for the barrier, and basis statuses. Values come from
 * suffixes that arrived with the problem or from the starting points in the KEL. Each step returns
 * quietly when its input is absent or a keyword turns it off. The problem must already be loaded
 * into run.prob, since all calls refer to its rows and columns by index.
 */
#include "driver/starts.h"

#include <vector>

#include "driver/load.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/status_tables.h"
#include "solvers/kel.h"
#include "solvers/options/mip_priorities.h"
#include "solvers/output/fmt.h"
#include "solvers/output/suffix.h"
#include "solvers/transform/objrep.h"

namespace {

// Integer values of a suffix that came with the problem, else null.
const int* incoming(const char* name, int kind) {
  const suf_desc* d = suf_get(name, kind);
  // The descriptor exists for a declared suffix even if the problem gave it no values, so the
  // input bit decides.
  return (d->kind & SUF_INPUT) ? d->int_values : nullptr;
}

// Priorities from $mip_priorities: every column of each group. The groups
// name problem-file variables; columns are the current ones.
void legacy_priorities(KEL* k) {
  int *first = nullptr, *count = nullptr, *prio = nullptr;
  const int m = read_mip_priorities(&first, &count, &prio);
  if (m <= 0) return;
  const int* inv = k->var_map ? make_var_map_inverse(k) : nullptr;
  std::vector<int> cols, prios;
  for (int e = 0; e < m; ++e)
    for (int j = first[e]; j < first[e] + count[e]; ++j) {
      // A group with first 4 and count 3 covers variables 4, 5 and 6. When a variable map exists,
      // each is translated to its current column, and those without one are dropped below.
      const int c = inv ? (j < k->orig_var_count ? inv[j] : -1) : j;
      if (c < 0 || c >= k->var_count) continue;
      cols.push_back(c);
      prios.push_back(prio[e]);
    }
  if (cols.empty()) return;
  if (XPRSloaddirs(run.prob, static_cast<int>(cols.size()), cols.data(), prios.data(), nullptr,
                   nullptr, nullptr) != 0)
    driver_error("loading priorities");
}

void priorities_and_directions(KEL* k) {
  const int* priority = incoming("priority", SUF_VAR);
  const int* direction = incoming("direction", SUF_VAR);
  // The environment's priorities are used only when neither suffix came in; they are never merged
  // with them.
  if (!priority && !direction) {
    legacy_priorities(k);
    return;
  }
  std::vector<int> cols, prios;
  std::vector<char> dirs;
  int bad_dirs = 0, bad_prios = 0;
  for (int j = 0; j < k->var_count; ++j) {
    const int p = priority ? priority[j] : 0, d = direction ? direction[j] : 0;
    // Columns with neither value are left out. The lists must stay parallel to cols, so each
    // suffix present adds an entry for every column kept, even a 0 or 'N'.
    if (!p && !d) continue;
    cols.push_back(j);
    if (priority) {
      bad_prios += p < 0;
      // A priority of -5 is counted and passed as 0, and a direction of 3 is counted and passed as
      // 'N'.
      prios.push_back(p < 0 ? 0 : p);
    }
    if (direction) {
      bad_dirs += d < -1 || d > 1;
      dirs.push_back(d == -1 ? 'D' : d == 1 ? 'U' : 'N');
    }
  }
  if (cols.empty()) return;
  if (bad_dirs)
    fmt_fprint(console_stream(), "Treating %d .direction values outside [-1, 1] as 0.\n", bad_dirs);
  if (bad_prios)
    fmt_fprint(console_stream(), "Treating %d negative .priority values as 0\n", bad_prios);
  if (XPRSloaddirs(run.prob, static_cast<int>(cols.size()), cols.data(),
                   priority ? prios.data() : nullptr, direction ? dirs.data() : nullptr, nullptr,
                   nullptr) != 0)
    driver_error("loading priorities");
}

void lazy_rows(KEL* k) {
  const int* lazy = incoming("lazy", SUF_CON);
  if (!settings.lazy || !lazy) return;
  // The nonlinear constraints come first, so with 2 of them among 5 the lazy marks on rows 0 and 1
  // are ignored with a notice and rows 2 to 4 can be delayed.
  const int nq = k->nl_con_count < k->con_count ? k->nl_con_count : k->con_count;
  int quadratic = 0;
  for (int i = 0; i < nq; ++i) quadratic += lazy[i] != 0;
  if (quadratic) {
    const char* s = quadratic == 1 ? "" : "s";
    fmt_fprint(console_stream(), "Ignoring .lazy suffix%s on %d quadratic constraint%s.\n", s,
               quadratic, s);
  }
  std::vector<int> rows;
  for (int i = nq; i < k->con_count; ++i)
    if (lazy[i]) rows.push_back(i);
  if (!rows.empty() &&
      XPRSloaddelayedrows(run.prob, static_cast<int>(rows.size()), rows.data()) != 0)
    driver_error("load delayed rows");
}

}  // namespace

std::vector<double> loaded_primal_start(KEL* k) {
  const int n = k->var_count;
  std::vector<double> x(k->primal_start, k->primal_start + n);
  int cols = n;
  // The load may have added a column after the problem's own, and the start vector then needs a
  // value for it too. Callers must make sure primal_start is not null.
  if (XPRSgetintattrib(run.prob, XPRS_COLS, &cols) == 0 && cols > n) x.push_back(k->var_bounds[n]);
  return x;
}

void load_branching_hints(KEL* k) {
  priorities_and_directions(k);
  lazy_rows(k);
}

void load_barrier_start(KEL* k, const char* optimize_flags) {
  if (!(k->primal_start || k->dual_start) || optimize_flags[0] != 'b') return;
  int barstart = 0;
  // Only a control value of -1 lets the start through; any other setting, or a failed read, leaves
  // it unused.
  if (XPRSgetintcontrol(run.prob, 8180, &barstart) != 0 || barstart != -1) return;
  int status = 0;
  std::vector<double> x;
  if (k->primal_start) x = loaded_primal_start(k);
  XPRSloadlpsol(run.prob, k->primal_start ? x.data() : nullptr, nullptr, k->dual_start, nullptr,
                &status);
}

void load_incoming_statuses(KEL* k, const run_context& c) {
  if (!settings.advance) return;
  if (!settings.mipstartstatus && k->lin_bin_count + k->lin_int_count != 0) return;
  // One of the two suffixes is enough. Both arrays are then translated and loaded together, since
  // a basis needs rows and columns.
  if (!((c.var_sstatus->kind | c.con_sstatus->kind) & SUF_INPUT)) return;
  // The arrays are translated in place, so this must not run twice on the same statuses.
  map_statuses(c.col_status, k->var_count, incoming_status_map, 7, "incoming cstat");
  map_statuses(c.row_status, k->con_count, incoming_status_map, 7, "incoming rstat");
  // Rows the load added beyond the constraints (a free row, indicator rows)
  // start basic, as rows added to a loaded problem do.
  for (int i = k->con_count; i < c.rows_loaded; ++i) c.row_status[i] = 1;
  if (XPRSloadbasis(run.prob, c.row_status, c.col_status) != 0) driver_error("loading statuses");
}
