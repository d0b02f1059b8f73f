// A throw inside any call of the C interface becomes a failed call with a
// text: the fault hook throws at the start of each call's guarded body.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CoinError.hpp"
#include "optimizer/guard.h"
#include "support/problems.h"
#include "xprs.h"

namespace {

using testlp::last_error;
using testlp::session;

struct entry {
  const char* name;
  bool library_error;  // the text goes to the library, not the problem
  std::function<int(XPRSprob)> call;
};

// Every call once; the arguments never matter, the hook throws first.
std::vector<entry> entries() {
  static int i[4];
  static double d[4];
  static char c[512];
  static XPRSint64 s[4];
  static XPRSmipsolpool pool;
  static XPRSmipsolenum enumerator;
  return {
      {"XPRSinit", true, [](XPRSprob) { return XPRSinit(nullptr); }},
      {"XPRSfree", true, [](XPRSprob) { return XPRSfree(); }},
      {"XPRScreateprob", true,
       [](XPRSprob) {
         XPRSprob q;
         return XPRScreateprob(&q);
       }},
      {"XPRSgetversion", true, [](XPRSprob) { return XPRSgetversion(c); }},
      {"XPRS_ge_setarchconsistency", true, [](XPRSprob) { return XPRS_ge_setarchconsistency(1); }},
      {"XPRSgetstringattrib", false, [](XPRSprob p) { return XPRSgetstringattrib(p, 3010, c); }},
      {"XPRSaddcbmessage", false,
       [](XPRSprob p) { return XPRSaddcbmessage(p, nullptr, nullptr, 0); }},
      {"XPRSinterrupt", false, [](XPRSprob p) { return XPRSinterrupt(p, 1); }},
      {"XPRSsetintcontrol", false, [](XPRSprob p) { return XPRSsetintcontrol(p, 8020, 1); }},
      {"XPRSsetdblcontrol", false, [](XPRSprob p) { return XPRSsetdblcontrol(p, 7020, 1); }},
      {"XPRSsetstrcontrol", false, [](XPRSprob p) { return XPRSsetstrcontrol(p, 0, ""); }},
      {"XPRSgetintcontrol", false, [](XPRSprob p) { return XPRSgetintcontrol(p, 8020, i); }},
      {"XPRSgetdblcontrol", false, [](XPRSprob p) { return XPRSgetdblcontrol(p, 7020, d); }},
      {"XPRSgetstringcontrol", false,
       [](XPRSprob p) { return XPRSgetstringcontrol(p, 0, c, 512); }},
      {"XPRSgetcalist", false,
       [](XPRSprob p) { return XPRSgetcalist(p, nullptr, nullptr, nullptr); }},
      {"XPRSloadlp64", false,
       [](XPRSprob p) { return XPRSloadlp64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d); }},
      {"XPRSloadqp64", false,
       [](XPRSprob p) {
         return XPRSloadqp64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d, 0, i, i, d);
       }},
      {"XPRSloadqcqp64", false,
       [](XPRSprob p) {
         return XPRSloadqcqp64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d, 0, i, i, d, 0, i, s, i, i,
                               d);
       }},
      {"XPRSloadmip64", false,
       [](XPRSprob p) {
         return XPRSloadmip64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d, 0, 0, c, i, d, c, s, i, d);
       }},
      {"XPRSloadmiqp64", false,
       [](XPRSprob p) {
         return XPRSloadmiqp64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d, 0, i, i, d, 0, 0, c, i, d,
                               c, s, i, d);
       }},
      {"XPRSloadmiqcqp64", false,
       [](XPRSprob p) {
         return XPRSloadmiqcqp64(p, "", 0, 0, c, d, d, d, s, i, i, d, d, d, 0, i, i, d, 0, i, s, i,
                                 i, d, 0, 0, c, i, d, c, s, i, d);
       }},
      {"XPRSaddrows", false, [](XPRSprob p) { return XPRSaddrows(p, 0, 0, c, d, d, i, i, d); }},
      {"XPRSsetindicators", false, [](XPRSprob p) { return XPRSsetindicators(p, 0, i, i, i); }},
      {"XPRSloaddelayedrows", false, [](XPRSprob p) { return XPRSloaddelayedrows(p, 0, i); }},
      {"XPRSloaddirs", false, [](XPRSprob p) { return XPRSloaddirs(p, 0, i, i, c, d, d); }},
      {"XPRSloadbasis", false, [](XPRSprob p) { return XPRSloadbasis(p, i, i); }},
      {"XPRSgetbasis", false, [](XPRSprob p) { return XPRSgetbasis(p, i, i); }},
      {"XPRSreadbasis", false, [](XPRSprob p) { return XPRSreadbasis(p, "x.bas", ""); }},
      {"XPRSwritebasis", false, [](XPRSprob p) { return XPRSwritebasis(p, "x.bas", ""); }},
      {"XPRSloadmipsol", false, [](XPRSprob p) { return XPRSloadmipsol(p, d, i); }},
      {"XPRSloadlpsol", false, [](XPRSprob p) { return XPRSloadlpsol(p, d, d, d, d, i); }},
      {"XPRSchgobjsense", false, [](XPRSprob p) { return XPRSchgobjsense(p, 1); }},
      {"XPRSlpoptimize", false, [](XPRSprob p) { return XPRSlpoptimize(p, ""); }},
      {"XPRSmipoptimize", false, [](XPRSprob p) { return XPRSmipoptimize(p, ""); }},
      {"XPRStune", false, [](XPRSprob p) { return XPRStune(p, ""); }},
      {"XPRSgetlasterror", false, [](XPRSprob p) { return XPRSgetlasterror(p, c); }},
      {"XPRSsetlogfile", false, [](XPRSprob p) { return XPRSsetlogfile(p, nullptr); }},
      {"XPRSwriteprob", false, [](XPRSprob p) { return XPRSwriteprob(p, "x.lp", "l"); }},
      {"XPRSgetintattrib", false, [](XPRSprob p) { return XPRSgetintattrib(p, 1001, i); }},
      {"XPRSgetdblattrib", false, [](XPRSprob p) { return XPRSgetdblattrib(p, 2001, d); }},
      {"XPRSgetlpsol", false, [](XPRSprob p) { return XPRSgetlpsol(p, d, d, d, d); }},
      {"XPRSgetmipsol", false, [](XPRSprob p) { return XPRSgetmipsol(p, d, d); }},
      {"XPRSiisfirst", false, [](XPRSprob p) { return XPRSiisfirst(p, 1, i); }},
      {"XPRSgetiisdata", false,
       [](XPRSprob p) { return XPRSgetiisdata(p, 1, i, i, i, i, c, c, d, d, c, c); }},
      {"XPRSgetunbvec", false, [](XPRSprob p) { return XPRSgetunbvec(p, i); }},
      {"XPRSgetrowtype", false, [](XPRSprob p) { return XPRSgetrowtype(p, c, 0, 0); }},
      {"XPRSgetcols", false, [](XPRSprob p) { return XPRSgetcols(p, s, i, d, 0, s, 0, 0); }},
      {"XPRSftran", false, [](XPRSprob p) { return XPRSftran(p, d); }},
      {"XPRSgetpivotorder", false, [](XPRSprob p) { return XPRSgetpivotorder(p, i); }},
      {"XPRS_msp_create", true, [](XPRSprob) { return XPRS_msp_create(&pool); }},
      {"XPRS_msp_destroy", true, [](XPRSprob) { return XPRS_msp_destroy(nullptr); }},
      {"XPRS_msp_probattach", true, [](XPRSprob p) { return XPRS_msp_probattach(nullptr, p); }},
      {"XPRS_msp_getintattrib", true,
       [](XPRSprob) { return XPRS_msp_getintattrib(nullptr, 6208, i); }},
      {"XPRS_msp_getsollist", true,
       [](XPRSprob p) { return XPRS_msp_getsollist(nullptr, p, 6500, 0, 1, 1, i, i, i); }},
      {"XPRS_msp_getsol", true,
       [](XPRSprob) { return XPRS_msp_getsol(nullptr, 1, i, d, 0, 0, i); }},
      {"XPRS_msp_getdblattribprobsol", true,
       [](XPRSprob p) { return XPRS_msp_getdblattribprobsol(nullptr, p, 1, i, 6500, d); }},
      {"XPRS_msp_delsol", true, [](XPRSprob) { return XPRS_msp_delsol(nullptr, 1, i); }},
      {"XPRS_mse_create", true, [](XPRSprob) { return XPRS_mse_create(&enumerator); }},
      {"XPRS_mse_destroy", true, [](XPRSprob) { return XPRS_mse_destroy(nullptr); }},
      {"XPRS_mse_minim", false,
       [](XPRSprob p) { return XPRS_mse_minim(nullptr, p, nullptr, nullptr, nullptr, i); }},
      {"XPRS_mse_maxim", false,
       [](XPRSprob p) { return XPRS_mse_maxim(nullptr, p, nullptr, nullptr, nullptr, i); }},
      {"XPRS_mse_getintattrib", true,
       [](XPRSprob) { return XPRS_mse_getintattrib(nullptr, 6600, i); }},
      {"XPRS_mse_getintcontrol", true,
       [](XPRSprob) { return XPRS_mse_getintcontrol(nullptr, 6601, i); }},
      {"XPRS_mse_setintcontrol", true,
       [](XPRSprob) { return XPRS_mse_setintcontrol(nullptr, 6601, 1); }},
      {"XPRS_mse_getcullchoice", true,
       [](XPRSprob) { return XPRS_mse_getcullchoice(nullptr, 6604, i, 1, i, 0, d, 0, i); }},
      {"XPRS_mse_getsollist", true,
       [](XPRSprob) { return XPRS_mse_getsollist(nullptr, 6604, 1, 1, i, i, i); }},
      {"XPRS_mse_getsolmetric", true,
       [](XPRSprob) { return XPRS_mse_getsolmetric(nullptr, 1, i, 6604, d); }},
  };
}

const char* g_target = nullptr;
int g_kind = 0;

void throw_in_target(const char* call) {
  if (std::string(call) != g_target) return;
  if (g_kind == 0) throw CoinError("factorization broke", "factorize", "CoinFactorization");
  if (g_kind == 1) throw std::bad_alloc();
  throw 42;
}

TEST(EntryBarrier, EveryCallTurnsAThrowIntoAFailureWithAText) {
  const char* what[] = {"factorization broke", "out of memory", "the engine failed"};
  for (const entry& e : entries()) {
    for (g_kind = 0; g_kind < 3; ++g_kind) {
      session s;
      g_target = e.name;
      opt::entry_fault_hook = throw_in_target;
      int rc = e.call(s.p);
      opt::entry_fault_hook = nullptr;
      EXPECT_NE(rc, 0) << e.name << " " << g_kind;
      EXPECT_EQ(last_error(e.library_error ? nullptr : s.p),
                std::string(e.name) + ": " + what[g_kind])
          << g_kind;
    }
  }
}

TEST(EntryBarrier, AThrowOnABadHandleIsRecordedForTheLibrary) {
  session s;
  int v = 0;
  auto* bogus = reinterpret_cast<XPRSprob>(&v);
  g_target = "XPRSsetintcontrol";
  g_kind = 1;
  opt::entry_fault_hook = throw_in_target;
  int rc = XPRSsetintcontrol(bogus, 8020, 5);
  opt::entry_fault_hook = nullptr;
  EXPECT_NE(rc, 0);
  EXPECT_EQ(last_error(nullptr), "XPRSsetintcontrol: out of memory");
  EXPECT_EQ(v, 0);
}

// The table above covers the public header: a call added there without an
// entry here fails.
TEST(EntryBarrier, TheTableHasEveryCallOfThePublicHeader) {
  std::ifstream in(std::string(TEST_DATA) + "/../optimizer/include/xprs.h");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  std::string h = text.str();
  std::set<std::string> declared, listed;
  std::regex decl(R"(\bint (XPRS\w+)\()");
  for (std::sregex_iterator it(h.begin(), h.end(), decl), end; it != end; ++it)
    declared.insert((*it)[1]);
  for (const entry& e : entries()) listed.insert(e.name);
  EXPECT_EQ(declared, listed);
  EXPECT_GT(declared.size(), 40u);
}

}  // namespace
