// XPRSwriteprob: an MPS file, or with flag "l" an LP file.
#include "optimizer/write_prob.h"

#include <charconv>
#include <string_view>

#include "optimizer/guard.h"

namespace opt {

namespace {
std::string indexed(char letter, int i) {
  char buf[16] = {letter};
  auto r = std::to_chars(buf + 1, buf + sizeof buf, i + 1);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string row_name(int i) { return indexed('R', i); }
std::string col_name(int j) { return indexed('C', j); }

// Without a precision argument to_chars gives the shortest text that round-trips. That is at most
// 24 characters for a double, as in -2.2250738585072014e-308, so 32 bytes suffice and the error
// code is not tested.
std::string number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace opt

extern "C" int XPRSwriteprob(XPRSprob prob, const char* file, const char* flags) {
  return opt::guarded(prob, "XPRSwriteprob", [&]() -> int {
    if (!opt::valid(prob, "XPRSwriteprob")) return 1;
    if (!prob->m.loaded) return opt::fail(prob, "XPRSwriteprob: no problem is loaded");
    if (!file || !*file) return opt::fail(prob, "XPRSwriteprob: no file name");
    bool lp = flags && std::string_view(flags).find('l') != std::string_view::npos;
    return lp ? opt::write_lp(prob, file) : opt::write_mps(prob, file);
  });
}
