// What the tuner tries: settings of controls, from a built-in list or from a
// method file.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "optimizer/controls.h"

namespace opt {

struct tune_change {
  int control;
  double value;
};

// One setting tried by the tuner: changes to the controls as they were when
// the tuner was called. No changes: the controls as set.
struct tune_setting {
  std::vector<tune_change> changes;
};

// A method file's text: one setting a line, `NAME=value` pairs (a control's
// name or number) separated by blanks, `#` to the end of the line a comment.
// False with the reason, naming the line, in err.
bool parse_methods(std::string_view text, std::vector<tune_setting>& out, std::string& err);
// The file read and parsed; the reason names the file.
bool read_methods(const char* file, std::vector<tune_setting>& out, std::string& err);

// The built-in list for a linear problem or a search. Only settings whose
// every control the engines act on are kept; algorithm_fixed (the optimize
// flags name the algorithm) drops the ones that choose it.
std::vector<tune_setting> builtin_methods(bool mip, bool algorithm_fixed);

// "CUTSTRATEGY=0 HEUREMPHASIS=2"; "baseline" for no changes.
std::string setting_text(const tune_setting& s);
// Applies the changes, which were checked when the setting was made.
void apply_setting(const tune_setting& s, control_set& c);

}  // namespace opt
