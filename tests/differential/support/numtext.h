// Shortest round-trip text of a double, so both files carry the exact value.
#pragma once
#include <charconv>
#include <string>

inline std::string num(double v) {
  char b[40];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}
