// Temporary stand-in until the library's own formatter lands.
#include "solvers/output/fmt.h"

#include <cstdlib>
#include <vector>

// These functions carry the same names as those in fmt.cpp, num_to_text.cpp and console.cpp, so
// one program cannot link both sets.
int fmt_vfprint(std::FILE* f, const char* fmt, std::va_list ap) { return std::vfprintf(f, fmt, ap); }
int fmt_vsprint(char* buf, const char* fmt, std::va_list ap) { return std::vsprintf(buf, fmt, ap); }
// Returns the full length even when the text is cut; n = 0 stores nothing.
int fmt_vsnprint(char* buf, std::size_t n, const char* fmt, std::va_list ap) {
  return std::vsnprintf(buf, n, fmt, ap);
}
int fmt_print(const char* fmt, ...) {
  std::va_list ap; va_start(ap, fmt); int n = fmt_vfprint(stdout, fmt, ap); va_end(ap); return n;
}
int fmt_fprint(std::FILE* f, const char* fmt, ...) {
  std::va_list ap; va_start(ap, fmt); int n = fmt_vfprint(f, fmt, ap); va_end(ap); return n;
}
int fmt_sprint(char* buf, const char* fmt, ...) {
  std::va_list ap; va_start(ap, fmt); int n = fmt_vsprint(buf, fmt, ap); va_end(ap); return n;
}
int fmt_snprint(char* buf, std::size_t sz, const char* fmt, ...) {
  std::va_list ap; va_start(ap, fmt); int n = fmt_vsnprint(buf, sz, fmt, ap); va_end(ap); return n;
}
// Without a digit count it uses 17 digits, enough to read back the same double: 0.1 gives
// 0.10000000000000001.
int num_to_text(char* buf, double x, int nd) { return std::sprintf(buf, "%.*g", nd ? nd : 17, x); }
// The decimal point accepted follows the C locale setting.
double text_to_num(const char* s, char** end) { return std::strtod(s, end); }
std::FILE* console_stream() { return stdout; }
