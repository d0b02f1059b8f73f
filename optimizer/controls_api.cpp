// The control calls: thin wrappers over the problem's control set.
#include <algorithm>
#include <cstring>
#include <vector>

#include "optimizer/guard.h"
#include "optimizer/problem.h"
#include "optimizer/tune_methods.h"

using opt::fail;
using opt::valid;

namespace {

// Call it directly after a refused call on p->ctl: a successful call does not clear last_error(),
// so the text is only meaningful after a refusal.
int refused(XPRSprob p, const char* call) {
  return fail(p, std::string(call) + ": " + p->ctl.last_error());
}

}  // namespace

extern "C" {

int XPRSsetintcontrol(XPRSprob prob, int control, int value) {
  return opt::guarded(prob, "XPRSsetintcontrol", [&]() -> int {
    // The handle is checked before anything reads through it, since ctl lives inside the problem.
    if (!valid(prob, "XPRSsetintcontrol")) return 1;
    return prob->ctl.set_int(control, value) ? refused(prob, "XPRSsetintcontrol") : 0;
  });
}

int XPRSsetdblcontrol(XPRSprob prob, int control, double value) {
  return opt::guarded(prob, "XPRSsetdblcontrol", [&]() -> int {
    if (!valid(prob, "XPRSsetdblcontrol")) return 1;
    return prob->ctl.set_dbl(control, value) ? refused(prob, "XPRSsetdblcontrol") : 0;
  });
}

int XPRSsetstrcontrol(XPRSprob prob, int control, const char* value) {
  return opt::guarded(prob, "XPRSsetstrcontrol", [&]() -> int {
    if (!valid(prob, "XPRSsetstrcontrol")) return 1;
    // A method file is read when named, so that a bad one is refused here.
    if (control == 6017 && value && *value) {
      // The settings read here are thrown away; only whether the file can be read matters, and the
      // control itself stores just the name. A refused file returns before set_str, so the old
      // name stays. A null or empty value skips the reading and goes straight to set_str, which
      // refuses null and stores the empty string.
      std::vector<opt::tune_setting> settings;
      std::string err;
      if (!opt::read_methods(value, settings, err)) return fail(prob, "XPRSsetstrcontrol: " + err);
    }
    return prob->ctl.set_str(control, value) ? refused(prob, "XPRSsetstrcontrol") : 0;
  });
}

int XPRSgetintcontrol(XPRSprob prob, int control, int* value) {
  return opt::guarded(prob, "XPRSgetintcontrol", [&]() -> int {
    if (!valid(prob, "XPRSgetintcontrol")) return 1;
    // get_int accepts a null pointer and reports success, so the missing place has to be refused
    // here.
    if (!value) return fail(prob, "XPRSgetintcontrol: no place for the value");
    return prob->ctl.get_int(control, value) ? refused(prob, "XPRSgetintcontrol") : 0;
  });
}

int XPRSgetdblcontrol(XPRSprob prob, int control, double* value) {
  return opt::guarded(prob, "XPRSgetdblcontrol", [&]() -> int {
    if (!valid(prob, "XPRSgetdblcontrol")) return 1;
    if (!value) return fail(prob, "XPRSgetdblcontrol: no place for the value");
    return prob->ctl.get_dbl(control, value) ? refused(prob, "XPRSgetdblcontrol") : 0;
  });
}

int XPRSgetstringcontrol(XPRSprob prob, int control, char* value, int size) {
  return opt::guarded(prob, "XPRSgetstringcontrol", [&]() -> int {
    if (!valid(prob, "XPRSgetstringcontrol")) return 1;
    // A size below 1 leaves no room even for the terminator, and size - 1 would turn into a huge
    // count when cast to size_t.
    if (!value || size < 1) return fail(prob, "XPRSgetstringcontrol: no buffer");
    std::string text;
    if (prob->ctl.get_str(control, &text)) return refused(prob, "XPRSgetstringcontrol");
    // size counts the terminator, so a longer text is cut: with size 4, "abcdef" arrives as "abc",
    // and the call still returns 0.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(value, text.data(), n);
    value[n] = '\0';
    return 0;
  });
}

int XPRSgetcalist(XPRSprob prob, const char* const** names, const int** numbers,
                  const int** kinds) {
  return opt::guarded(prob, "XPRSgetcalist", [&]() -> int {
    if (!valid(prob, "XPRSgetcalist")) return 1;
    // Static, because the caller receives pointers into these vectors that must stay valid after
    // the call. They are filled once and not changed afterwards, and all problems get the same
    // arrays.
    static std::vector<const char*> name_list;
    static std::vector<int> number_list, kind_list;
    if (name_list.empty()) {
      for (const auto& d : opt::param_table()) {
        name_list.push_back(d.name);
        number_list.push_back(d.number);
        kind_list.push_back(d.kind);
      }
      // The null pointer marks the end of the names. The numbers and kinds have no end mark, so a
      // caller finds their length by walking the names, which share the same index.
      name_list.push_back(nullptr);
    }
    if (names) *names = name_list.data();
    if (numbers) *numbers = number_list.data();
    if (kinds) *kinds = kind_list.data();
    return 0;
  });
}

}  // extern "C"
