// Registers a name that funclib_two also registers, and one of its own; its
// entry has the short name.
#include "solvers/options/func_iface.h"

namespace {
double f(void*) { return 0; }
}  // namespace

extern "C" __attribute__((visibility("default"))) void funcadd(func_iface* fi) {
  fi->add_function("alpha", reinterpret_cast<void*>(f), 0, 3, nullptr, fi);
  fi->add_function("gamma", reinterpret_cast<void*>(f), 0, 1, nullptr, fi);
}
