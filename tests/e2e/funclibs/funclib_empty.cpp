// Registers nothing, so the driver unloads it at once: its exit callback
// then runs right away rather than at the end of the run.
#include "solvers/options/func_iface.h"

namespace {
func_iface* iface;
void bye(void*) { iface->fprint(iface->console, "empty: exit\n"); }
}  // namespace

extern "C" __attribute__((visibility("default"))) void funcadd_KEL(func_iface* fi) {
  iface = fi;
  fi->at_exit(fi, bye, nullptr);
}
