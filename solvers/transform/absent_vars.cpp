/*
 * Lists, for each objective, the current numbers of the variables that have no term in its
 * gradient list. The build counts first, then allocates one block with the list pointers in front
 * and the lists behind them, each ascending and ended by -1. The trim later shortens these lists
 * in place.
 */
#include "solvers/transform/absent_vars.h"

#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/mem.h"

void absent_vars_build(KEL* k) {
  const int n = k->var_count, no = k->obj_count;
  if (no <= 0) return;
  std::vector<int> cur_of;  // problem-file number -> current number
  if (k->var_map) {
    cur_of.assign(static_cast<std::size_t>(k->orig_var_count), -1);
    for (int j = 0; j < n; ++j)
      if (k->var_map[j] >= 0 && k->var_map[j] < k->orig_var_count) cur_of[k->var_map[j]] = j;
  }
  // seen[v] is the last objective found to contain v, so repeated terms count once and nothing is
  // cleared between objectives.
  std::vector<int> seen(static_cast<std::size_t>(n), -1);
  std::size_t total = 0;
  std::vector<int> missing(static_cast<std::size_t>(no));
  for (int i = 0; i < no; ++i) {
    int present = 0;
    for (const grad_term* g = k->obj_grad[i]; g; g = g->next) {
      int v = g->varno;
      // Terms carry problem-file numbers; one whose variable has left the problem becomes -1 and
      // is not counted.
      if (k->var_map) v = v >= 0 && v < k->orig_var_count ? cur_of[v] : -1;
      if (v >= 0 && v < n && seen[v] != i) seen[v] = i, ++present;
    }
    missing[i] = n - present;
    total += static_cast<std::size_t>(missing[i]) + 1;
  }
  bool any = false;
  for (int m : missing) any = any || m > 0;
  if (!any) {
    k->obj_absent = nullptr;
    return;
  }
  // Pointer table size in ints, rounded up: 3 pointers of 8 bytes take 6 ints of 4.
  std::size_t heads = (static_cast<std::size_t>(no) * sizeof(int*) + sizeof(int) - 1) / sizeof(int);
  k->obj_absent = static_cast<int**>(mem_alloc(k, (heads + total) * sizeof(int)));
  int* p = reinterpret_cast<int*>(k->obj_absent) + heads;
  seen.assign(static_cast<std::size_t>(n), -1);
  for (int i = 0; i < no; ++i) {
    for (const grad_term* g = k->obj_grad[i]; g; g = g->next) {
      int v = g->varno;
      if (k->var_map) v = v >= 0 && v < k->orig_var_count ? cur_of[v] : -1;
      if (v >= 0 && v < n) seen[v] = i;
    }
    k->obj_absent[i] = p;
    for (int j = 0; j < n; ++j)
      if (seen[j] != i) *p++ = j;
    *p++ = -1;
  }
}

void absent_vars_trim(KEL* k) {
  if (!k->obj_absent) return;
  for (int i = 0; i < k->obj_count; ++i)
    for (int* p = k->obj_absent[i]; *p >= 0; ++p)
      if (*p >= k->var_count) {
        *p = -1;
        // The lists ascend, so what follows the cut is out of range too.
        break;
      }
}
