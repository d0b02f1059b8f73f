// Engine and library messages: to the registered callback and the log file,
// filtered by the output-log control.
#include "optimizer/guard.h"
#include "optimizer/problem.h"
#include "optimizer/xprs_names.h"

namespace opt {

// Output-log control: 0 nothing, 1 everything, 2 warnings and errors, 3 errors.
static bool passes(XPRSprob p, int type) {
  switch (p->ctl.i(XPRS_OUTPUTLOG)) {
    case 0:
      return false;
    case 2:
      return type >= 3;
    case 3:
      return type >= 4;
    default:
      return true;
  }
}

void say(XPRSprob p, int type, std::string_view text) {
  if (!passes(p, type)) return;
  if (p->cb) p->cb(p, p->cbdata, std::string(text).c_str(), static_cast<int>(text.size()), type);
  if (p->log) {
    std::fwrite(text.data(), 1, text.size(), p->log);
    std::fputc('\n', p->log);
  }
}

void flush_messages(XPRSprob p) {
  if (p->cb) p->cb(p, p->cbdata, "", 0, -1);
  if (p->log) std::fflush(p->log);
}

}  // namespace opt

extern "C" int XPRSsetlogfile(XPRSprob prob, const char* file) {
  return opt::guarded(prob, "XPRSsetlogfile", [&]() -> int {
    if (!opt::valid(prob, "XPRSsetlogfile")) return 1;
    if (prob->log) {
      std::fclose(prob->log);
      prob->log = nullptr;
    }
    if (!file || !*file) return 0;
    prob->log = std::fopen(file, "w");
    if (!prob->log)
      return opt::fail(prob,
                       std::string("XPRSsetlogfile: cannot open \"") + file + "\" for writing");
    return 0;
  });
}
