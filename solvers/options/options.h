// Command-line flags, keyword phrases and keyword tables.
//
// getstub takes the flags and the stub from the argument vector; getopts
// applies keyword phrases (the solver's environment variable first, then the
// remaining words) against the solver's sorted keyword table.
#pragma once

struct KEL;
struct option_info;
struct keyword;

// A handler gets the value position (the first character after the keyword
// and its separator) and returns where phrase scanning continues. It may clear
// ECHO_THIS to suppress the echo and set ECHO_BAD to report a bad value.
using kw_handler = const char* (*)(option_info* oi, const keyword* kw, const char* value);

struct keyword {
  const char* name;  // lower case; tables are sorted by name in byte order
  kw_handler handler;
  void* info;               // belongs to the handler: a variable's address, a code
  const char* description;  // may be null; "=form rest" shows a value form
};

// option_info.flags
enum : int {
  OI_FUNCS = 0x01,    // the solver supports imported functions
  OI_VERSION = 0x04,  // print the version report when getopts finishes
};

// option_info.echo_flags
enum : int {
  ECHO_ON = 0x01,      // echo accepted phrases on standard output
  ECHO_THIS = 0x02,    // echo the phrase being processed
  ECHO_STUB = 0x04,    // getstub is running: "version" reports and exits
  ECHO_BAD = 0x08,     // the current handler found a bad value
  ECHO_NEVER = 0x10,   // never echo, no banner prefix
  ECHO_TABS = 0x20,    // keyword listing: tab-expanded descriptions
  ECHO_SPACED = 0x40,  // keyword listing: blank line after each keyword
  ECHO_BANNER = 0x80,  // print "banner: " before the first phrase
};

struct option_info {
  const char* solver_name;       // usage text
  const char* banner_name;       // "%s: " before echoed phrases
  const char* options_env_name;  // environment variable with phrases
  const keyword* keywords;
  int keyword_count;
  int flags;                       // OI_*
  const char* version_text;        // first part of the version report
  const char* const* usage_lines;  // null-terminated, may be null
  long driver_date;                // ", driver(%ld)" when positive
  int wantsol;                     // solution report bits
  KEL* problem;
  const char* assign_sep;  // " " or "=": how the last keyword met its value
  int bad_count;           // bad phrases seen by getopts
  int echo_flags;          // ECHO_*
  int pending_prefix;      // characters of "%s: " printed without a newline
};

// Library date shown in the version report.
constexpr long options_library_date = 20240106;

// Help lines of "-i?", null-terminated; null or empty disables -i.
extern const char* const* i_option_help;

// Takes flags and the stub; *argv is left after the stub (and after -VORN).
// Returns null when the words run out. Print-only flags exit with status 0,
// a bad flag with status 1.
char* getstub(char*** argv, option_info* oi);

// Applies the phrases of oi->options_env_name and of argv[0..] (null
// terminated); returns the number of bad phrases.
int getopts(char** argv, option_info* oi);

// Library handlers.
const char* kw_int(option_info* oi, const keyword* kw, const char* value);  // info: int*
const char* kw_wantsol(option_info* oi, const keyword* kw, const char* value);
const char* kw_version(option_info* oi, const keyword* kw, const char* value);

// Diagnostic for a numeric value with a bad character at `bad`; counts a bad
// phrase, clears ECHO_THIS and returns the end of the token.
const char* report_bad_number(option_info* oi, const keyword* kw, const char* value,
                              const char* bad);

[[noreturn]] void print_usage(option_info* oi, int status);
[[noreturn]] void print_keywords(option_info* oi);  // "-=" listing, exit 0
void print_version(option_info* oi);

// Keyword lookup by binary search; on a match *value receives the value
// position and oi->assign_sep is set. Input letters are folded to lower case.
const keyword* find_keyword(option_info* oi, const char* s, const char** value);

// Phrase white space: any byte that is <= 32 as a signed character, so bytes
// 128..255 separate words too.
inline bool opt_space(char c) { return static_cast<signed char>(c) <= 32; }

// Decimal integer as the handlers read it: optional blanks and sign, then
// digits, saturated to the int range. *end is s when there are no digits.
int options_strtoi(const char* s, const char** end);
