// XPRSwriteprob: an MPS file, or with flag "l" an LP file.
#include "optimizer/write_prob.h"

#include <charconv>
#include <string_view>

#include "optimizer/guard.h"

namespace opt {

std::string row_name(int i) { return "R" + std::to_string(i + 1); }
std::string col_name(int j) { return "C" + std::to_string(j + 1); }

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
