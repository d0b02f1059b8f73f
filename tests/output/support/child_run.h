// Runs one disabled test of this program in a fresh process and captures
// what it prints: for routines that end the process with a message.
#pragma once
#include <string>

struct child_result {
  int status;          // exit status
  std::string output;  // standard output and standard error together
};

// name: "Suite.DISABLED_case"
child_result child_run(const std::string& name);
