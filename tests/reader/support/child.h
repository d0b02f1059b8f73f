// Runs a piece of the library in a forked child, for the paths that end the
// process: returns the exit code and everything the child printed.
#pragma once
#include <functional>
#include <string>

struct child_result {
  int code;            // exit status, or 128 + signal number
  std::string output;  // standard output and standard error, interleaved
};

child_result run_child(const std::function<void()>& body);
