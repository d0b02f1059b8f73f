// Starting the built driver without waiting for it, so that a test can send
// it signals while it solves.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "run_program.h"

struct running_xpress {
  pid_t pid = -1;
  std::string out_path, err_path;
};

// Like run_xpress, with standard output and error going to files in dir.
running_xpress start_xpress(const std::vector<std::string>& args, const std::string& dir);
// Bytes the child has written to standard output so far.
std::string output_so_far(const running_xpress& r);
program_result wait_xpress(const running_xpress& r);
