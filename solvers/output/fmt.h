// The library's formatted output and number conversions. Every message, echo
// line, table and solution-file line goes through these routines.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>

int fmt_print(const char* fmt, ...);
int fmt_fprint(std::FILE* f, const char* fmt, ...);
int fmt_vfprint(std::FILE* f, const char* fmt, std::va_list ap);
int fmt_sprint(char* buf, const char* fmt, ...);
int fmt_vsprint(char* buf, const char* fmt, std::va_list ap);
int fmt_snprint(char* buf, std::size_t size, const char* fmt, ...);
int fmt_vsnprint(char* buf, std::size_t size, const char* fmt, std::va_list ap);

// Text for one double: ndigits 0 = shortest round trip, else at most ndigits
// significant digits. buf holds at least 32 characters. Returns the length.
int num_to_text(char* buf, double x, int ndigits);

// Correctly rounded decimal-to-binary; *end receives the position after the
// number, or s when there is none.
double text_to_num(const char* s, char** end);

// The console stream for diagnostics, opened on first use.
std::FILE* console_stream();
