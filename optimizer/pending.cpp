// Calls whose engines are still being written: they exist so that clients
// link, and refuse with a clear error.
#include "optimizer/problem.h"

namespace {
// Stores a text such as "XPRSftran: not supported yet" as the last error and hands back fail's
// non-zero code, so a caller testing the return value sees a failure.
int not_yet(XPRSprob p, const char* call) {
  return opt::fail(p, std::string(call) + ": not supported yet");
}
}  // namespace

extern "C" {

// The unnamed parameters are never read; they are there to keep the signature. C linkage puts no
// parameter types in the symbol, so the linker would not notice a changed list.
int XPRSsetindicators(XPRSprob prob, int, const int*, const int*, const int*) { return not_yet(prob, "XPRSsetindicators"); }
int XPRSloaddelayedrows(XPRSprob prob, int, const int*) { return not_yet(prob, "XPRSloaddelayedrows"); }
int XPRSloaddirs(XPRSprob prob, int, const int*, const int*, const char*, const double*, const double*) { return not_yet(prob, "XPRSloaddirs"); }
int XPRStune(XPRSprob prob, const char*) { return not_yet(prob, "XPRStune"); }
int XPRSiisfirst(XPRSprob prob, int, int*) { return not_yet(prob, "XPRSiisfirst"); }
// None of the output arrays is written, so their contents mean nothing after the call.
int XPRSgetiisdata(XPRSprob prob, int, int*, int*, int*, int*, char*, char*, double*, double*, char*, char*) { return not_yet(prob, "XPRSgetiisdata"); }
int XPRSgetunbvec(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetunbvec"); }
int XPRSgetrowtype(XPRSprob prob, char*, int, int) { return not_yet(prob, "XPRSgetrowtype"); }
int XPRSgetcols(XPRSprob prob, XPRSint64*, int*, double*, XPRSint64, XPRSint64*, int, int) { return not_yet(prob, "XPRSgetcols"); }
int XPRSftran(XPRSprob prob, double*) { return not_yet(prob, "XPRSftran"); }
int XPRSgetpivotorder(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetpivotorder"); }

}  // extern "C"
