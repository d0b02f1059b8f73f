// "G" objective gradients and "x"/"d" starting values.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "solvers/reader/body_lines.h"
#include "solvers/reader/errors.h"
#include "solvers/reader/mem.h"
#include "solvers/reader/segments.h"

namespace {
// Whether at least `bytes` of the file are still to be read.
bool file_holds(read_state* rs, std::size_t bytes) {
  const long pos = std::ftell(rs->file);
  const file_info fi = file_status(rs->problem->file_name);
  return pos >= 0 && fi.is_regular && fi.size >= pos &&
         std::uint64_t(fi.size - pos) >= std::uint64_t(bytes);
}
}  // namespace

int read_gradient(read_state* rs) {
  KEL* k = rs->problem;
  int h[2];
  if (body::read_ints(rs, h, 2) != 2 || h[0] < 0 || h[0] >= k->obj_count || h[1] < 1 ||
      h[1] > k->var_count)
    bad_line(rs);
  const int i = h[0], n = h[1];
  // Terms of a long segment in one chunk: large chunks are backed by huge
  // pages, and first touches of fresh memory are most of what a term costs.
  // The count is trusted only as far as the rest of the file can hold its
  // lines (4 bytes each at least), so that a short malformed file still ends
  // with its bad line rather than a failed request for memory.
  const std::size_t term = (sizeof(grad_term) + 7) & ~std::size_t{7};
  if (std::size_t(n) * term >= std::size_t(1) << 21 && file_holds(rs, std::size_t(n) * 4))
    pool_reserve(k, std::size_t(n) * term);
  grad_term** tail = &k->obj_grad[i];
  while (*tail) tail = &(*tail)->next;
  const unsigned nvar = unsigned(k->var_count);
  body::read_lines<true>(rs, n, [&](int v, double a) {
    if (unsigned(v) >= nvar) return false;
    auto* g = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
    g->coef = a;
    g->varno = v;
    g->next = nullptr;
    *tail = g;
    tail = &g->next;
    return true;
  });
  return n;
}

// Arrays the driver did not supply are made when want_starts asks for them;
// with bit 2 the "has" flags follow the values in the same block.
void read_starts(read_state* rs, bool duals) {
  KEL* k = rs->problem;
  const int count = duals ? k->con_count : k->var_count;
  double*& values = duals ? k->dual_start : k->primal_start;
  unsigned char*& has = duals ? k->has_dual_start : k->has_primal_start;
  int m;
  if (body::read_ints(rs, &m, 1) != 1 || m < 0 || m > count) bad_line(rs);
  if (!values && (k->want_starts & (duals ? 2 : 1))) {
    const bool flags = k->want_starts & 4;
    values = static_cast<double*>(mem_zalloc(k, std::size_t(count) * (flags ? 9 : 8)));
    if (flags) has = reinterpret_cast<unsigned char*>(values + count);
  }
  body::read_lines<true>(rs, m, [&](int j, double v) {
    if (j < 0 || j >= count) return false;
    if (values) values[j] = v;
    if (has) has[j] = 1;
    return true;
  });
}
