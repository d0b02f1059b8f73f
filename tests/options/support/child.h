// Runs a piece of option processing in a child process, so that exits and
// process-wide state stay there, and collects what it printed.
#pragma once
#include <functional>
#include <string>

struct child_result {
  int status;          // exit status; the body returning counts as 0
  std::string output;  // standard output and the console stream, in order
};

child_result run_child(const std::function<void()>& body);
