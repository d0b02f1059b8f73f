// The module's one export: the table of its engines.
#include "optimizer/engine_modules.h"
#include "optimizer/minlp_fallback.h"
#include "optimizer/nonlinear/dense_cholesky.h"
#include "optimizer/quad_engines.h"

// Returns the table only if the caller's interface number and problem record size match the
// module's; otherwise the engines would read the record with a wrong layout.
extern "C" const void* xpress_nonlinear_engines(int iface, std::size_t problem_size) {
  static const opt::nl_engines table{opt::solve_nlp_ipopt, opt::solve_minlp_bonmin,
                                     opt::solve_minlp_checked, opt::dense_cholesky};
  if (iface != opt::kModuleInterface || problem_size != sizeof(xprs_prob_s)) return nullptr;
  return &table;
}
