/*
 * Turns the nonlinear objective and rows into the quadratic term lists that the load calls take,
 * refusing what does not fit. The objective comes first, then the leading nl_con_count rows; both
 * go through one workspace kept in quad_load, which load_quad_release gives back. For the rows,
 * the matrix is first spread into per-row lists, then each row is checked before the terms of any
 * are taken, and last the matrix is rebuilt from the lists. Code that uses the column starts, such
 * as linear_objective, must therefore run afterwards.
 */
#include "driver/load_quad.h"

#include <cmath>
#include <cstdlib>

#include "driver/refuse.h"
#include "driver/load.h"
#include "solvers/kel.h"
#include "solvers/output/fmt.h"
#include "solvers/output/names.h"
#include "solvers/reader/mem.h"
#include "solvers/transform/mqpcheckv.h"
#include "solvers/transform/objrep.h"

namespace {

// Bounds come in two layouts. With con_upper null a row's pair sits side by side, so row 3 has
// entries 6 and 7 of con_bounds; otherwise each side has its own array.
double lower(const KEL* k, int i) { return k->con_upper ? k->con_bounds[i] : k->con_bounds[2 * i]; }
double upper(const KEL* k, int i) {
  return k->con_upper ? k->con_upper[i] : k->con_bounds[2 * i + 1];
}

// Per quadratic row, its matrix entries (problem-file variable numbers), in
// decreasing column order.
void build_con_grad(KEL* k, int nq) {
  auto** heads = static_cast<grad_term**>(
      mem_zalloc(k, static_cast<std::size_t>(k->con_count + 1) * sizeof(grad_term*)));
  const std::int64_t* P = k->jac_col_starts;
  for (int j = 0; j < k->var_count; ++j)
    for (std::int64_t p = P[j]; p < P[j + 1]; ++p) {
      int r = k->jac_rows[p];
      // Linear rows get no list: rebuild_matrix copies their entries straight from the old matrix.
      if (r < 0 || r >= nq) continue;
      auto* g = static_cast<grad_term*>(pool_alloc(k, sizeof(grad_term)));
      *g = grad_term{k->jac_values[p], heads[r], k->var_map ? k->var_map[j] : j};
      heads[r] = g;
    }
  // Setting con_grad also matters to release_matrix, which keeps the matrix under an objective
  // replacement only while con_grad and con_grad0 are both null.
  k->con_grad = heads;
}

// The matrix again: per column, first the quadratic rows' nonzero linear
// coefficients in row order, then the linear rows' entries as they were.
void rebuild_matrix(KEL* k, int nq) {
  const int n = k->var_count;
  if (k->var_map) make_var_map_inverse(k);
  std::vector<std::int64_t> count(static_cast<std::size_t>(n) + 1, 0);
  // Column of a list entry, or -1 for one to leave out. Counting and filling both ask this, so the
  // room reserved per column matches what is written.
  auto column = [k, n](const grad_term* g) {
    int j = k->var_map ? (g->varno >= 0 ? k->var_map_inverse[g->varno] : -1) : g->varno;
    return j >= 0 && j < n && g->coef != 0 ? j : -1;
  };
  for (int i = 0; i < nq; ++i)
    for (const grad_term* g = k->con_grad[i]; g; g = g->next)
      if (int j = column(g); j >= 0) ++count[j];
  const std::int64_t* P = k->jac_col_starts;
  for (int j = 0; j < n; ++j)
    for (std::int64_t p = P[j]; p < P[j + 1]; ++p)
      if (k->jac_rows[p] >= nq) ++count[j];

  // One entry more than the n + 1 starts need: linear_objective writes entry n + 1 when a constant
  // adds a column.
  auto* starts = static_cast<std::int64_t*>(kel_malloc((n + 2) * sizeof(std::int64_t)));
  starts[0] = 0;
  // Counts 2, 0, 1 give starts 0, 2, 2, 3. The copy in at advances while filling, so starts itself
  // stays intact.
  for (int j = 0; j < n; ++j) starts[j + 1] = starts[j] + count[j];
  const std::size_t nz = static_cast<std::size_t>(starts[n]) + 1;
  auto* vals = static_cast<double*>(kel_malloc(nz * sizeof(double)));
  auto* rows = static_cast<int*>(kel_malloc(nz * sizeof(int)));
  std::vector<std::int64_t> at(starts, starts + n);
  for (int i = 0; i < nq; ++i)
    for (const grad_term* g = k->con_grad[i]; g; g = g->next)
      if (int j = column(g); j >= 0) {
        rows[at[j]] = i;
        vals[at[j]++] = g->coef;
      }
  for (int j = 0; j < n; ++j)
    for (std::int64_t p = P[j]; p < P[j + 1]; ++p)
      if (k->jac_rows[p] >= nq) {
        rows[at[j]] = k->jac_rows[p];
        vals[at[j]++] = k->jac_values[p];
      }
  std::free(k->jac_values);
  std::free(k->jac_rows);
  std::free(k->jac_col_starts);
  k->jac_values = vals;
  k->jac_rows = rows;
  k->jac_col_starts = starts;
}

}  // namespace

void load_quad_objective(KEL* k, int nint, quad_load& q, run_context& ctx) {
  qpform* f = nullptr;
  std::int64_t r = mqpcheckv(k->obj_no, &f, &q.ws);
  if (r == -2) refuse("a quadratic objective involving division by 0");
  if (r < 0) refuse("a non-quadratic nonlinear objective");
  if (r > 0) {
    ctx.quad_count = r;
    ctx.quad_obj_int_count = nint;
  }
  if (!f) return;
  // The form holds both triangles, and only row <= column is kept: of the entries (0,1) and (1,0),
  // the first goes in.
  for (int c = 0; c < f->ncol; ++c)
    for (std::uint64_t p = f->colstart[c]; p < f->colstart[c + 1]; ++p)
      if (f->rows[p] <= f->cols[c]) {
        q.obj1.push_back(f->rows[p]);
        q.obj2.push_back(f->cols[c]);
        q.objv.push_back(f->vals[p]);
      }
  std::free(f);
}

void load_quad_constraints(KEL* k, quad_load& q, run_context& ctx) {
  const int nq = k->nl_con_count;
  build_con_grad(k, nq);
  for (int i = 0; i < nq; ++i) {
    const double lo = lower(k, i), up = upper(k, i);
    if (lo > -HUGE_VAL && up < HUGE_VAL) {
      char reason[256];
      fmt_snprint(reason, sizeof reason,
                  "constraint %s, which is not convex quadratic since it is %s constraint.",
                  con_name(i), lo == up ? "an equality" : "a two-sided");
      refuse(reason);
    }
    // Rows are passed as negative numbers, row 0 as -1 and row 2 as -3, which keeps them apart
    // from objectives, numbered from 0.
    std::int64_t r = mqpcheckv(-1 - i, nullptr, &q.ws);
    if (r == -2) refuse("a quadratic constraint involving division by 0");
    if (r < 0) refuse("a nonquadratic nonlinear constraint");
    if (r == 0) refuse("a driver bug: no quadratic terms in a \"nonlinear\" constraint");
  }
  for (int i = 0; i < nq; ++i) {
    qpform* f = nullptr;
    mqpcheckv(-1 - i, &f, &q.ws);
    std::int64_t terms = 0;
    for (int c = 0; f && c < f->ncol; ++c)
      for (std::uint64_t p = f->colstart[c]; p < f->colstart[c + 1]; ++p)
        if (f->rows[p] <= f->cols[c]) {
          q.q1.push_back(f->rows[p]);
          q.q2.push_back(f->cols[c]);
          // Row terms are read as x'Qx, without the factor one half that objectives have. For 2a²
          // + 6ab the Hessian entries 4 and 6 become 2 and 3, the 3 standing for both triangles.
          q.qv.push_back(f->vals[p] * 0.5);
          ++terms;
        }
    std::free(f);
    q.qrows.push_back(i);
    q.qcount.push_back(terms);
  }
  q.nrows = nq;
  rebuild_matrix(k, nq);
  // Must follow load_quad_objective, which assigns quad_count and would overwrite this increment.
  // Five objective terms give 6 here, a linear objective gives 1.
  ++ctx.quad_count;
}

void load_quad_release(quad_load& q) { mqpcheckv_release(&q.ws); }
