// Runs a registered case of this program in a fresh process and captures
// what it prints: for routines that end the process with a message.
#pragma once
#include <string>

struct child_result {
  int status;          // exit status
  std::string output;  // standard output and standard error together
};

using child_fn = void (*)();
struct child_case {
  child_case(const char* name, child_fn fn);
};

// CHILD_CASE(name) { ... }  defines a case that runs only in a child.
#define CHILD_CASE(name)                            \
  static void name();                               \
  static const child_case name##_case(#name, name); \
  static void name()

child_result child_run(const char* name);
