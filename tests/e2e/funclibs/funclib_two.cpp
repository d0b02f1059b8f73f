// Registers two functions (and one of a type that is ignored), shows the
// random seed, and says when its exit callback runs.
#include "solvers/options/func_iface.h"

namespace {
func_iface* iface;

double alpha(void*) { return 0; }
double beta(void*) { return 0; }

void show_seed(void* what, unsigned long seed) {
  iface->fprint(iface->console, "%s seed %lu\n", static_cast<const char*>(what), seed);
}
void bye(void*) { iface->fprint(iface->console, "two: exit\n"); }
}  // namespace

extern "C" __attribute__((visibility("default"))) void funcadd_KEL(func_iface* fi) {
  iface = fi;
  fi->add_function("alpha", reinterpret_cast<void*>(alpha), 0, 2, nullptr, fi);
  fi->add_function("beta", reinterpret_cast<void*>(beta), 1, -2, nullptr, fi);
  fi->add_function("ignored", reinterpret_cast<void*>(beta), 2, 1, nullptr, fi);
  fi->randseed(show_seed, const_cast<char*>("two:"));
  fi->at_exit(fi, bye, nullptr);
}
