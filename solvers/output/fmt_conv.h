// One parsed conversion of the formatted-output family and the routines that
// turn a value into its text. Padding to the width is left to the caller;
// `prefix` tells how many leading characters (sign, 0x) zero fill goes after.
#pragma once
#include <cstdint>

struct fmt_spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int prec = -1;  // -1: none given
};

struct conv_text {
  int len = 0;
  int prefix = 0;
  bool zero_fill =
      true;  // false where zero fill does not apply (Infinity, NaN, integers with a precision)
};

// Enough for any single conversion (the widest is "%.415f" of the largest double).
constexpr int conv_buf_size = 800;

// conv is one of d i u o x X; neg only for d and i.
conv_text integer_text(char* out, std::uint64_t magnitude, bool neg, char conv, const fmt_spec& sp);

// conv is one of f e E g G a A.
conv_text float_text(char* out, double x, char conv, const fmt_spec& sp);
