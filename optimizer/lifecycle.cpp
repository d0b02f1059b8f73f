// Library and problem life cycle, version texts, the last error and the
// interrupt flag.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "optimizer/guard.h"
#include "optimizer/nbest.h"
#include "optimizer/problem.h"
#include "optimizer/xprs_names.h"

#ifndef XPRS_ENGINE_VERSION
// A string literal is needed here, because XPRSgetversion joins it to "cbc " by literal
// concatenation.
#define XPRS_ENGINE_VERSION "unknown"
#endif

namespace opt {
namespace {

// A plain flag, not a count: one XPRSfree ends the library however often XPRSinit ran.
bool g_initialised = false;
// Owns the problems behind the handles. The unique_ptr keeps each problem at a fixed address while
// the vector grows, so handles already given out stay valid.
std::vector<std::unique_ptr<xprs_prob_s>>& problems() {
  static std::vector<std::unique_ptr<xprs_prob_s>> list;
  return list;
}

// size counts the terminator and must be at least 1, since size - 1 would wrap at 0. Longer text
// is cut.
void copy_text(char* out, std::string_view text, std::size_t size) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

std::string& global_error() {
  static std::string text;
  return text;
}

// Returns 1 so that a call can record its message and leave in one statement. Without a problem
// the text goes to the global error.
int fail(XPRSprob p, std::string_view text) {
  if (p)
    p->err.assign(text);
  else
    global_error().assign(text);
  return 1;
}

// Compares addresses and never dereferences p, so a pointer that belongs to no listed problem can
// be tested too.
bool known(XPRSprob p) noexcept {
  if (p) {
    for (auto& q : problems())
      if (q.get() == p) return true;
  }
  return false;
}

// The message goes to the global error, because an unknown handle has no error text that could be
// written.
bool valid(XPRSprob p, const char* call) {
  if (known(p)) return true;
  fail(nullptr, std::string(call) + ": invalid problem handle");
  return false;
}

bool arch_consistent = false;

}  // namespace opt

using opt::fail;
using opt::valid;

extern "C" {

int XPRSinit(const char* /*path*/) {
  return opt::guarded(nullptr, "XPRSinit", [&]() -> int {
    opt::g_initialised = true;
    return 0;
  });
}

int XPRSfree(void) {
  return opt::guarded(nullptr, "XPRSfree", [&]() -> int {
    // Logs are closed while the problems still exist; the clear below destroys them and ends every
    // handle.
    for (auto& p : opt::problems())
      if (p->log) std::fclose(p->log);
    opt::free_pools();
    opt::problems().clear();
    opt::g_initialised = false;
    return 0;
  });
}

int XPRScreateprob(XPRSprob* prob) {
  return opt::guarded(nullptr, "XPRScreateprob", [&]() -> int {
    if (!prob) return fail(nullptr, "XPRScreateprob: no place for the problem handle");
    *prob = nullptr;
    if (!opt::g_initialised)
      return fail(nullptr, "XPRScreateprob: the library is not initialised (call XPRSinit first)");
    opt::problems().push_back(std::make_unique<xprs_prob_s>());
    *prob = opt::problems().back().get();
    return 0;
  });
}

int XPRSgetversion(char* version) {
  return opt::guarded(nullptr, "XPRSgetversion", [&]() -> int {
    if (!version) return fail(nullptr, "XPRSgetversion: no buffer");
    // Of the 16 bytes one is the terminator and four are "cbc ", which leaves 11 characters for
    // the version.
    opt::copy_text(version, "cbc " XPRS_ENGINE_VERSION, 16);
    return 0;
  });
}

int XPRSgetstringattrib(XPRSprob prob, int attrib, char* value) {
  return opt::guarded(prob, "XPRSgetstringattrib", [&]() -> int {
    if (!valid(prob, "XPRSgetstringattrib")) return 1;
    if (!value) return fail(prob, "XPRSgetstringattrib: no buffer");
    if (attrib == XPRS_VERSION) {
      opt::copy_text(value, "1.0.0", 16);
      return 0;
    }
    return fail(prob, "XPRSgetstringattrib: unknown string attribute " + std::to_string(attrib));
  });
}

int XPRS_ge_setarchconsistency(int on) {
  return opt::guarded(nullptr, "XPRS_ge_setarchconsistency", [&]() -> int {
    opt::arch_consistent = on != 0;
    return 0;
  });
}

int XPRSaddcbmessage(XPRSprob prob, XPRSmessagecb cb, void* data, int /*priority*/) {
  return opt::guarded(prob, "XPRSaddcbmessage", [&]() -> int {
    if (!valid(prob, "XPRSaddcbmessage")) return 1;
    // There is one callback slot, so a second call replaces the first callback and its data.
    prob->cb = cb;
    prob->cbdata = data;
    return 0;
  });
}

// May run in a signal handler: it only sets the flag the engines poll.
int XPRSinterrupt(XPRSprob prob, int /*reason*/) {
  return opt::guarded(prob, "XPRSinterrupt", [&]() -> int {
    if (!prob) return 1;
    prob->stop.store(true);
    prob->interrupts.fetch_add(1);
    return 0;
  });
}

int XPRSgetlasterror(XPRSprob prob, char* msg) {
  return opt::guarded(prob, "XPRSgetlasterror", [&]() -> int {
    if (!msg) return 1;
    // A null handle reads the global text, where valid() also reports unknown handles.
    const std::string& text = prob ? prob->err : opt::global_error();
    opt::copy_text(msg, text, 512);
    return 0;
  });
}

}  // extern "C"
