// Runs a piece of the library in a forked child, for the paths that end the
// process or change process-wide state: both stay in the child, and the test
// gets the exit status and everything the child printed.
#pragma once
#include <functional>
#include <string>

struct child_result {
  int status;          // exit status (0 when the body returns), or 128 + signal number
  std::string output;  // standard output, standard error and the console stream, in order
};

child_result run_child(const std::function<void()>& body);
