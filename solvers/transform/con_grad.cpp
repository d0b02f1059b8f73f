/*
 * Turns the column-wise matrix into one linked list of cells per constraint, by a single pass over
 * the columns that appends each cell to its row's list.
 */
#include "solvers/transform/con_grad.h"

#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/mem.h"

void build_con_grad(KEL* k) {
  const int nc = k->orig_con_count + k->suffix_extra[1];
  auto** heads =
      static_cast<grad_term**>(mem_zalloc(k, static_cast<std::size_t>(nc) * sizeof(grad_term*)));
  // tail[r] is the link where row r's next cell goes, which keeps column order without walking the
  // list.
  std::vector<grad_term**> tail(static_cast<std::size_t>(nc));
  for (int i = 0; i < nc; ++i) tail[i] = &heads[i];
  const std::int64_t* P = k->jac_col_starts;
  for (int j = 0; P && j < k->orig_var_count; ++j)
    for (std::int64_t p = P[j]; p < P[j + 1]; ++p) {
      int r = k->jac_rows[p];
      // Extra heads beyond orig_con_count stay null.
      if (r < 0 || r >= k->orig_con_count) continue;
      auto* g = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
      *g = grad_term{k->jac_values[p], nullptr, j};
      *tail[r] = g;
      tail[r] = &g->next;
    }
  k->con_grad = k->con_grad0 = heads;
}
