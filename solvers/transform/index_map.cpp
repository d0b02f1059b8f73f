// Index maps: current number -> problem-file number for variables and
// constraints, and the inverse for variables.
#include "solvers/eval/eval.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/objrep.h"

namespace {

// Constraint i of the current numbering, evaluated as its file number.
double conival_mapped(KEL* k, int i, const double* x, int* nerror) {
  // The entry table may be called with any number, so one outside the current constraints yields 0
  // before con_map is read.
  if (i < 0 || i >= k->con_count) return 0;
  int file = k->con_map[i];
  return eval_con_body(k, file, k->con_expr[file].code, eval_con_cells(k, file), x, nerror);
}

}  // namespace

// Starts as the identity, so making a map renumbers nothing; later removals shift its entries. A
// second call returns the existing map.
int* make_index_map(KEL* k, int kind) {
  int*& map = kind ? k->con_map : k->var_map;
  if (map) return map;
  const std::size_t n = static_cast<std::size_t>(kind ? k->orig_con_count : k->orig_var_count) +
                        static_cast<std::size_t>(k->suffix_extra[kind ? 1 : 0]);
  const bool heads = kind && k->con_grad;
  // One block holds the map and, behind it, a head table. The 8 spare bytes pay for aligning that
  // table: with n = 3 the map ends at byte 12 and the heads start at 16.
  char* b =
      static_cast<char*>(mem_alloc(k, n * sizeof(int) + (heads ? n * sizeof(grad_term*) + 8 : 0)));
  map = reinterpret_cast<int*>(b);
  for (std::size_t i = 0; i < n; ++i) map[i] = static_cast<int>(i);
  if (heads) {
    auto** g = reinterpret_cast<grad_term**>(b + ((n * sizeof(int) + 7) & ~std::size_t{7}));
    // The heads are copied so that con_grad0 stays in file order when remove_constraint shifts
    // con_grad.
    for (std::size_t i = 0; i < n; ++i) g[i] = k->con_grad[i];
    k->con_grad0 = g;
  }
  if (kind) k->e.conival = conival_mapped;
  return map;
}

int* make_var_map_inverse(KEL* k) {
  if (k->var_map_inverse) return k->var_map_inverse;
  const int* map = make_index_map(k, 0);
  const int n = k->orig_var_count + k->suffix_extra[0];
  int* inv = static_cast<int*>(mem_alloc(k, static_cast<std::size_t>(n) * sizeof(int)));
  for (int i = 0; i < n; ++i) inv[i] = -1;
  // Slots whose map entry is -1 are skipped.
  for (int i = 0; i < n; ++i)
    if (map[i] >= 0 && map[i] < n) inv[map[i]] = i;
  // File numbers without a current variable get distinct numbers from n up: with n = 4 and map 0,
  // 2, 3, -1 the inverse is 0, 4, 1, 2.
  int next = n;
  for (int i = 0; i < n; ++i)
    if (inv[i] < 0) inv[i] = next++;
  return k->var_map_inverse = inv;
}
