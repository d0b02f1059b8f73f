// No exception crosses the C interface: every entry point runs its body
// through guarded(), which turns a failed allocation or an engine's throw
// into a failed call with a text for XPRSgetlasterror.
#pragma once
#include <exception>
#include <new>

#include "CoinError.hpp"
#include "optimizer/problem.h"

namespace opt {

// Records "<call>: <what>" as the last error of p, or the library's when p
// is not a problem of this library (without allocating when memory is
// short), and returns 1.
int caught(XPRSprob p, const char* call, const char* what) noexcept;

// Called with the call's name before each guarded body; null outside tests,
// which make it throw to reach every entry's barrier.
extern void (*entry_fault_hook)(const char* call);

template <class F>
int guarded(XPRSprob p, const char* call, F&& body) noexcept {
  try {
    if (entry_fault_hook) entry_fault_hook(call);
    return body();
  } catch (const std::bad_alloc&) {
    return caught(p, call, "out of memory");
  } catch (const CoinError& e) {
    return caught(p, call, e.message().c_str());
  } catch (const std::exception& e) {
    return caught(p, call, e.what());
  } catch (...) {
    return caught(p, call, "the engine failed");
  }
}

}  // namespace opt
