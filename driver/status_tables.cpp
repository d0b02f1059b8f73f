/*
 * Looks up the message text and result code of an optimizer status, and translates basis statuses
 * between the optimizer's numbering and sstatus. In both row tables the position is the status, so
 * reordering or inserting rows changes what a status means. The translation works in place with
 * whichever map the caller passes.
 */
#include "driver/status_tables.h"

#include "solvers/output/fmt.h"

namespace {
const status_row mip_rows[] = {
    {"Problem has not been loaded", 500},
    {"LP has not been optimized (probably LP Infeasible)", 501},
    {"LP has been optimized", 1},
    {"Global search incomplete - no integer solution found", 401},
    {"Global search incomplete", 102},
    {"Global search complete - infeasible (no integer solution found)", 201},
    {"Global search complete", 2},
    {"Unbounded problem with some integer variables", 301},
};

const status_row lp_rows[] = {
    {"Problem has not been loaded", 500},
    {"Optimal solution found", 0},
    {"Infeasible problem", 200},
    {"Objective is worse than cutoff", 100},
    {"Unfinished optimization", 400},
    {"Unbounded problem", 300},
    {"Cutoff in dual", 101},
    {"Problem unsolved", 502},
    {"Problem is not convex", 510},
};

template <int N>
const status_row* row_of(const status_row (&rows)[N], int s) {
  return s >= 0 && s < N ? &rows[s] : nullptr;
}
}  // namespace

const status_row* mip_status_row(int status) { return row_of(mip_rows, status); }
const status_row* lp_status_row(int status) { return row_of(lp_rows, status); }

const int outgoing_status_map[4] = {3, 1, 4, 2};
// Undoes outgoing_status_map: optimizer status 2 goes out as 4, and 4 comes back as 2. Of the
// values that do not go out, 6 also gives 2, while 0, 5 and 7 give 0.
const int incoming_status_map[8] = {0, 1, 3, 0, 2, 0, 2, 0};

void map_statuses(int* s, int k, const int* map, int last, const char* name) {
  int bad = 0, second_j = 0, second_v = 0;
  for (int j = 0; j < k; ++j) {
    int v = s[j];
    if (v >= 0 && v <= last) {
      s[j] = map[v];
      continue;
    }
    s[j] = 0;
    if (++bad == 1) {
      fmt_fprint(console_stream(), "XPRESS driver: %s[%d] = %d\n", name, j, v);
    } else if (bad == 2) {
      // The second bad value waits until the total is known. With two, both are printed; with
      // five, the first is printed and the last line counts the other four.
      second_j = j;
      second_v = v;
    }
  }
  if (bad == 2)
    fmt_fprint(console_stream(), "XPRESS driver: %s[%d] = %d\n", name, second_j, second_v);
  else if (bad > 2)
    fmt_fprint(console_stream(), "Xpress-MP driver: %d messages about bad %s values suppressed.\n",
               bad - 1, name);
}
