// The directive language shared by the text and binary item readers.
#pragma once

struct read_state;

enum class item_kind { int_d, short_d, long_d, real, string, none, bad };

struct item_directive {
  item_kind kind;
  int width;         // char[width] for strings
  const char* next;  // format position after the directive
};

// Directive starting at f after blanks; none at the end of the format or at
// any character other than '%'.
inline item_directive next_directive(const char* f) {
  while (*f == ' ') ++f;
  if (*f != '%') return {item_kind::none, 0, f};
  const char* d = f + 1;
  switch (*d) {
    case 'd':
      return {item_kind::int_d, 0, d + 1};
    case 'h':
      return {item_kind::short_d, 0, d[1] == 'd' ? d + 2 : d + 1};
    case 'l':
      if (d[1] == 'd') return {item_kind::long_d, 0, d + 2};
      if (d[1] == 'f') return {item_kind::real, 0, d + 2};
      break;
    default:
      if (*d >= '1' && *d <= '9') {
        int w = 0;
        while (*d >= '0' && *d <= '9' && w < 100000) w = 10 * w + (*d++ - '0');
        if (*d == 's') return {item_kind::string, w, d + 1};
      }
  }
  return {item_kind::bad, 0, f};
}

// "bad format %s" for the directive at f (a programming error): fatal.
[[noreturn]] void bad_format(read_state* rs, const char* f);
