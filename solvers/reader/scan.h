// The small scanner for header lines.
#pragma once
#include <cstdint>

// Base-10 conversion: skips leading white space, optional sign, digits; no
// digits give 0 and *end == s. Values beyond the int range are clamped.
int text_to_int(const char* s, const char** end);

// Scans s by fmt and returns the number of conversions made. A blank in fmt
// skips input characters up to 32; other characters must match; "%d"/"%ld"
// store an int (via text_to_int), "%D"/"%zd" an int64 (optional "-", at
// least one digit). Any other conversion is fatal.
int header_scan(const char* s, const char* fmt, ...);
