// Numbers in messages and engine arguments.
#pragma once
#include <charconv>
#include <string>

namespace opt {

// The shortest text that reads back to v, or v to `digits` significant
// digits.
inline std::string num_text(double v, int digits = 0) {
  char buf[64];
  auto r = digits > 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits)
                      : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace opt
