// The ray step: the unbounded variable's column through the final basis
// gives the basic columns' movement along the ray.
#include <algorithm>
#include <cstring>

#include "driver/analysis.h"
#include "driver/load.h"
#include "driver/run.h"
#include "driver/settings.h"
#include "driver/solve.h"
#include "driver/solve_message.h"
#include "solvers/kel.h"
#include "solvers/output/suffix.h"
#include "solvers/reader/mem.h"

namespace {

int int_attr(int attr) {
  int v = 0;
  XPRSgetintattrib(run.prob, attr, &v);
  return v;
}

// By the primal simplex: the loaded flags with position 0 'p'.
void resolve(const load_result& r) {
  char flags[sizeof r.optimize_flags];
  std::memcpy(flags, r.optimize_flags, sizeof flags);
  flags[0] = 'p';
  if (solve_chosen(r.op, run.prob, flags) != 0) driver_error("optimising the problem in send_ray");
  int status = int_attr(1010);
  if (status != 5) msg_add("\nSurprise LPSTATUS = %d computing .unbdd", status);
  int barrier = int_attr(5001), simplex = int_attr(1009);
  if (barrier) msg_add("\n%d extra barrier iteations computing .unbdd", barrier);
  if (simplex) msg_add("\n%d extra simplex iteations computing .unbdd", simplex);
}

}  // namespace

int send_ray(const load_result& r) {
  KEL* k = r.problem;
  switch (settings.ray) {
    case 1: {
      int presolve = 0;
      XPRSgetintcontrol(run.prob, 8011, &presolve);
      if (presolve != 0) {
        XPRSsetintcontrol(run.prob, 8011, 0);
        resolve(r);
      }
      break;
    }
    case 2:
      if (r.optimize_flags[0] != 'p') resolve(r);
      break;
    default:
      return 1;
  }
  const int R = int_attr(1001), cols = int_attr(1018), S = int_attr(1019);
  const int n = k->var_count;
  const std::size_t ray_len = static_cast<std::size_t>(std::max(n, cols));
  auto* ray = static_cast<double*>(mem_zalloc(k, sizeof(double) * (ray_len + 1)));
  auto* vec = static_cast<double*>(mem_zalloc(k, sizeof(double) * (R + 1)));
  auto* val = static_cast<double*>(mem_zalloc(k, sizeof(double) * (R + 1)));
  auto* ind = static_cast<int*>(mem_zalloc(k, sizeof(int) * (R + 1)));
  auto* piv = static_cast<int*>(mem_zalloc(k, sizeof(int) * (R + 1)));
  auto* stat = static_cast<int*>(mem_zalloc(k, sizeof(int) * (R + cols + 1)));
  int j = -1;
  if (XPRSgetunbvec(run.prob, &j) != 0 || j < 0 || j >= R + cols) return 1;
  double sign = 1;  // of the slack's column: a G row's slack counts down
  if (j < R) {
    char type = 0;
    if (XPRSgetrowtype(run.prob, &type, j, j) != 0) return 1;
    if (type == 'G') sign = -1;
    vec[j] = sign;
  } else {
    XPRSint64 start[2] = {0, 0}, nels = 0;
    if (XPRSgetcols(run.prob, start, ind, val, R, &nels, j - R, j - R) != 0) return 1;
    for (XPRSint64 t = 0; t < nels; ++t) vec[ind[t]] = val[t];
  }
  if (XPRSftran(run.prob, vec) != 0) return 1;
  int* rstat = stat;
  int* cstat = stat + R;
  if (XPRSgetbasis(run.prob, rstat, cstat) != 0) return 1;
  if (XPRSgetpivotorder(run.prob, piv) != 0) return 1;
  // A row's status tells where its activity sits: its slack moves the
  // activity away from that end, whatever the slack's sign.
  double x;
  if (j < R)
    x = stat[j] == 2 ? sign : -sign;
  else
    x = stat[j] == 2 ? -1 : 1;
  if (j >= R) ray[j - R] = x;
  for (int i = 0; i < R; ++i) {
    int p = piv[i];
    if (p >= R + S && cstat[p - R - S] == 1) ray[p - R - S] = -x * vec[i];
  }
  suf_put_reals("unbdd", SUF_VAR, ray);
  return 0;
}
