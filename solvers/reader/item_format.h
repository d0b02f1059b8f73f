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
item_directive next_directive(const char* f);

// "bad format %s" for the directive at f (a programming error): fatal.
[[noreturn]] void bad_format(read_state* rs, const char* f);
