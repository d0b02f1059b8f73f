// The module's one export: the table of its engines.
#include "optimizer/engine_modules.h"
#include "optimizer/search/mip_engine.h"

extern "C" const void* xpress_search_engines(int iface, std::size_t problem_size) {
  static const opt::search_engines table{opt::solve_mip_cbc};
  if (iface != opt::kModuleInterface || problem_size != sizeof(xprs_prob_s)) return nullptr;
  return &table;
}
