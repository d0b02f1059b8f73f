// Calls whose engines are still being written: they exist so that clients
// link, and refuse with a clear error.
#include "optimizer/problem.h"

namespace {
int not_yet(XPRSprob p, const char* call) {
  return opt::fail(p, std::string(call) + ": not supported yet");
}
}  // namespace

extern "C" {

int XPRSloadlp64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*) { return not_yet(prob, "XPRSloadlp64"); }
int XPRSloadqp64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*, XPRSint64, const int*, const int*, const double*) { return not_yet(prob, "XPRSloadqp64"); }
int XPRSloadqcqp64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*, XPRSint64, const int*, const int*, const double*, int, const int*, const XPRSint64*, const int*, const int*, const double*) { return not_yet(prob, "XPRSloadqcqp64"); }
int XPRSloadmip64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*, int, int, const char*, const int*, const double*, const char*, const XPRSint64*, const int*, const double*) { return not_yet(prob, "XPRSloadmip64"); }
int XPRSloadmiqp64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*, XPRSint64, const int*, const int*, const double*, int, int, const char*, const int*, const double*, const char*, const XPRSint64*, const int*, const double*) { return not_yet(prob, "XPRSloadmiqp64"); }
int XPRSloadmiqcqp64(XPRSprob prob, const char*, int, int, const char*, const double*, const double*, const double*, const XPRSint64*, const int*, const int*, const double*, const double*, const double*, XPRSint64, const int*, const int*, const double*, int, const int*, const XPRSint64*, const int*, const int*, const double*, int, int, const char*, const int*, const double*, const char*, const XPRSint64*, const int*, const double*) { return not_yet(prob, "XPRSloadmiqcqp64"); }
int XPRSaddrows(XPRSprob prob, int, int, const char*, const double*, const double*, const int*, const int*, const double*) { return not_yet(prob, "XPRSaddrows"); }
int XPRSsetindicators(XPRSprob prob, int, const int*, const int*, const int*) { return not_yet(prob, "XPRSsetindicators"); }
int XPRSloaddelayedrows(XPRSprob prob, int, const int*) { return not_yet(prob, "XPRSloaddelayedrows"); }
int XPRSloaddirs(XPRSprob prob, int, const int*, const int*, const char*, const double*, const double*) { return not_yet(prob, "XPRSloaddirs"); }
int XPRSloadbasis(XPRSprob prob, const int*, const int*) { return not_yet(prob, "XPRSloadbasis"); }
int XPRSgetbasis(XPRSprob prob, int*, int*) { return not_yet(prob, "XPRSgetbasis"); }
int XPRSreadbasis(XPRSprob prob, const char*, const char*) { return not_yet(prob, "XPRSreadbasis"); }
int XPRSwritebasis(XPRSprob prob, const char*, const char*) { return not_yet(prob, "XPRSwritebasis"); }
int XPRSloadmipsol(XPRSprob prob, const double*, int*) { return not_yet(prob, "XPRSloadmipsol"); }
int XPRSloadlpsol(XPRSprob prob, const double*, const double*, const double*, const double*, int*) { return not_yet(prob, "XPRSloadlpsol"); }
int XPRSchgobjsense(XPRSprob prob, int) { return not_yet(prob, "XPRSchgobjsense"); }
int XPRSlpoptimize(XPRSprob prob, const char*) { return not_yet(prob, "XPRSlpoptimize"); }
int XPRSmipoptimize(XPRSprob prob, const char*) { return not_yet(prob, "XPRSmipoptimize"); }
int XPRStune(XPRSprob prob, const char*) { return not_yet(prob, "XPRStune"); }
int XPRSwriteprob(XPRSprob prob, const char*, const char*) { return not_yet(prob, "XPRSwriteprob"); }
int XPRSgetlpsol(XPRSprob prob, double*, double*, double*, double*) { return not_yet(prob, "XPRSgetlpsol"); }
int XPRSgetmipsol(XPRSprob prob, double*, double*) { return not_yet(prob, "XPRSgetmipsol"); }
int XPRSiisfirst(XPRSprob prob, int, int*) { return not_yet(prob, "XPRSiisfirst"); }
int XPRSgetiisdata(XPRSprob prob, int, int*, int*, int*, int*, char*, char*, double*, double*, char*, char*) { return not_yet(prob, "XPRSgetiisdata"); }
int XPRSgetunbvec(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetunbvec"); }
int XPRSgetrowtype(XPRSprob prob, char*, int, int) { return not_yet(prob, "XPRSgetrowtype"); }
int XPRSgetcols(XPRSprob prob, XPRSint64*, int*, double*, XPRSint64, XPRSint64*, int, int) { return not_yet(prob, "XPRSgetcols"); }
int XPRSftran(XPRSprob prob, double*) { return not_yet(prob, "XPRSftran"); }
int XPRSgetpivotorder(XPRSprob prob, int*) { return not_yet(prob, "XPRSgetpivotorder"); }

}  // extern "C"
