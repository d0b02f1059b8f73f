#include "optimizer/guard.h"

namespace opt {

int caught(XPRSprob p, const char* call, const char* what) noexcept {
  try {
    std::string text = std::string(call) + ": " + what;
    return fail(p, text);
  } catch (...) {
    // No memory for the text: keep the old one, which may be shorter.
    static const char oom[] = "out of memory";
    try {
      std::string& e = p ? p->err : global_error();
      if (e.capacity() >= sizeof oom) e.assign(oom);
    } catch (...) {
    }
    return 1;
  }
}

}  // namespace opt
