/*
 * Accumulates in a long long and clamps to int at the end.
 */
#include "solvers/options/options.h"

int options_strtoi(const char* s, const char** end) {
  const char* p = s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  if (*p < '0' || *p > '9') {
    *end = s;
    return 0;
  }
  long long v = 0;
  // Digits past 2^32 are skipped without being added, so "99999999999" stops at 9999999999 and
  // clamps to 2147483647.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (v <= 1LL << 32) v = v * 10 + (*p - '0');
  if (neg) v = -v;
  *end = p;
  if (v > 0x7fffffff) return 0x7fffffff;
  if (v < -0x7fffffffLL - 1) return -0x7fffffff - 1;
  return static_cast<int>(v);
}
