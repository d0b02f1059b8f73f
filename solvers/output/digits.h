// The one source of decimal digits for doubles: correctly rounded, built on
// std::to_chars. Every float conversion and num_to_text lays out what this
// returns.
#pragma once

enum class digit_mode {
  shortest,     // fewest digits that read back as the same double
  significant,  // `count` significant digits
  fixed,        // `count` digits after the decimal point
};

// Large enough for a fixed conversion of the largest double with 415 decimals.
constexpr int digit_buf_size = 800;

// Writes the digits d1..dn of |x| (x finite) into `digits`, without leading or
// trailing zeros, and returns n; *k receives the decimal exponent, so that
// |x| is about 0.d1...dn times 10^k. A result of zero is the single digit 0
// with k = 1. `count` is clamped to 1..416 (significant) or 0..415 (fixed).
int gen_digits(double x, digit_mode mode, int count, char* digits, int* k);

// Writes e's sign and at least two digits of e; returns the position after.
char* put_exponent(char* p, int e);
