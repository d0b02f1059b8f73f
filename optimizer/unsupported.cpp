// Calls of features still to come (the tuner, IIS,
// rays, pivots): they exist so that clients link, and refuse with a clear
// error.
#include "optimizer/problem.h"

namespace {
int not_yet(XPRSprob p, const char* call) {
  return opt::fail(p, std::string(call) + ": not supported yet");
}
}  // namespace

extern "C" {

int XPRStune(XPRSprob prob, const char*) { return not_yet(prob, "XPRStune"); }
int XPRSiisfirst(XPRSprob prob, int, int*) { return not_yet(prob, "XPRSiisfirst"); }
int XPRSgetiisdata(XPRSprob prob, int, int*, int*, int*, int*, char*, char*, double*, double*, char*, char*) { return not_yet(prob, "XPRSgetiisdata"); }
int XPRSgetunbvec(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetunbvec"); }
int XPRSftran(XPRSprob prob, double*) { return not_yet(prob, "XPRSftran"); }
int XPRSgetpivotorder(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetpivotorder"); }

}  // extern "C"
