// The library's formatted output and number conversions. Every message, echo
// line, table and solution-file line goes through these routines.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>

// The conversions follow printf's, so the compiler checks the arguments:
// "l" is the platform's long (64-bit here), "z" 64-bit, "h" short.
#if defined(__GNUC__)
#define FMT_CHECK(f, a) __attribute__((format(printf, f, a)))
#else
#define FMT_CHECK(f, a)
#endif

// All return the length of the complete text (without the terminating zero).
int fmt_print(const char* fmt, ...) FMT_CHECK(1, 2);
int fmt_fprint(std::FILE* f, const char* fmt, ...) FMT_CHECK(2, 3);
int fmt_vfprint(std::FILE* f, const char* fmt, std::va_list ap) FMT_CHECK(2, 0);
int fmt_sprint(char* buf, const char* fmt, ...) FMT_CHECK(2, 3);
int fmt_vsprint(char* buf, const char* fmt, std::va_list ap) FMT_CHECK(2, 0);
// Stores at most size - 1 characters and always a terminating zero after
// them; a null buffer or size 0 stores nothing.
int fmt_snprint(char* buf, std::size_t size, const char* fmt, ...) FMT_CHECK(3, 4);
int fmt_vsnprint(char* buf, std::size_t size, const char* fmt, std::va_list ap) FMT_CHECK(3, 0);

// Text for one double: ndigits 0 = shortest round trip, else at most ndigits
// significant digits (more than 24 count as 24, which still fit).
// buf holds at least 32 characters. Returns the length.
int num_to_text(char* buf, double x, int ndigits);

// Correctly rounded decimal-to-binary; *end receives the position after the
// number, or s when there is none (the value is then 0). end may be null.
double text_to_num(const char* s, char** end);

// The console stream for diagnostics, opened on first use.
std::FILE* console_stream();
