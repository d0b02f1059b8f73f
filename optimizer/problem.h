// The problem object behind the opaque handle, and the helpers every call
// shares: argument checks and the last-error text.
#pragma once
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "optimizer/controls.h"
#include "optimizer/model.h"
#include "xprs.h"

namespace opt {

// What the last optimize call left behind.
struct results {
  int lpstatus = 0;
  int mipstatus = 0;
  int simplex_iters = 0;
  int barrier_iters = 0;
  int nodes = 0;
  int mipsols = 0;
  int cones = 0;  // second-order cones among the quadratic rows
  double lpobj = 0;
  double mipobj = 0;
  double bestbound = 0;
  bool have_lpsol = false;  // x, slack, dual, dj are valid
  std::vector<double> x, slack, dual, dj;
  bool have_mipsol = false;
  std::vector<double> mipx, mipslack;
  bool have_basis = false;  // rowstat/colstat hold the final basis
  std::vector<int> rowstat, colstat;
  // Every integer solution the search met, ncols values each, when the
  // problem collects them for a solution pool (xprs_prob_s::collect).
  std::vector<double> found;

  // Every member, in order: a contained child's results cross the pipe
  // through this list, and contain.cpp checks that it names them all.
  auto members() {
    return std::tie(lpstatus, mipstatus, simplex_iters, barrier_iters, nodes, mipsols, cones, lpobj,
                    mipobj, bestbound, have_lpsol, x, slack, dual, dj, have_mipsol, mipx, mipslack,
                    have_basis, rowstat, colstat, found);
  }
};

struct analysis;  // IIS and ray state (analysis.h)

// Starting information handed in before an optimize call.
struct start_data {
  bool basis = false;
  std::vector<int> rowstat, colstat;
  std::vector<double> mipsol;  // empty when none
  std::vector<double> lpx, lpdual;
};

}  // namespace opt

struct xprs_prob_s {
  opt::model m;
  opt::control_set ctl;
  opt::results res;
  opt::start_data start;
  XPRSmessagecb cb = nullptr;
  void* cbdata = nullptr;
  std::FILE* log = nullptr;
  std::string err;
  std::atomic<bool> stop{false};
  std::atomic<unsigned> interrupts{0};      // every XPRSinterrupt; the tuner stops on one
  std::shared_ptr<opt::analysis> analysis;  // dropped by loads and optimize calls
  std::vector<xprs_msp_s*> pools;           // attached solution pools
  bool collect = false;                     // the search keeps every solution in res.found
  // An enumeration's search: every solution the search meets goes to
  // res.found and is then refused, so that the search goes on; once keep
  // of them (with the objectives kept before, minimised sense) are known,
  // the search is cut off at the keep-th best. keep 0: not enumerating.
  struct {
    int keep = 0;  // -1: no cutoff from the solutions met
    std::vector<double> kept;
  } harvest;
};

namespace opt {

// Records the text for XPRSgetlasterror and returns a non-zero code.
int fail(XPRSprob p, std::string_view text);
// The library-wide last error, for calls that have no problem to hold it.
std::string& global_error();
// True when p is a problem this library created; otherwise records an error.
bool valid(XPRSprob p, const char* call);
// The same test, recording nothing.
bool known(XPRSprob p) noexcept;
// Sends one line to the message callback and the log file.
void say(XPRSprob p, int type, std::string_view text);
void flush_messages(XPRSprob p);

}  // namespace opt
