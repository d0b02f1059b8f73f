// Calls of features still to come (the tuner): they exist so that clients
// link, and refuse with a clear error.
#include "optimizer/guard.h"
#include "optimizer/problem.h"

namespace {
int not_yet(XPRSprob p, const char* call) {
  return opt::fail(p, std::string(call) + ": not supported yet");
}
}  // namespace

extern "C" {

int XPRStune(XPRSprob prob, const char*) {
  return opt::guarded(prob, "XPRStune", [&]() -> int { return not_yet(prob, "XPRStune"); });
}

}  // extern "C"
