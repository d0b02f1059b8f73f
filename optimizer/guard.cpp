#include "optimizer/guard.h"

namespace opt {

void (*entry_fault_hook)(const char* call) = nullptr;

int caught(XPRSprob p, const char* call, const char* what) noexcept {
  if (!known(p)) p = nullptr;  // a bad handle: its call's text goes to the library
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
