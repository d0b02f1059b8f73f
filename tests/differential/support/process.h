// Runs a program with a time limit, standard output and error to files.
#pragma once
#include <string>
#include <vector>

struct process_result {
  int status = -1;  // exit status, 128 + signal, or -1 if it could not start
  bool timed_out = false;
};

process_result run_process(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::string& out_file, double seconds,
                           const std::vector<std::string>& env_extra = {});
// Whether a program of this name is on the PATH.
bool on_path(const std::string& name);
