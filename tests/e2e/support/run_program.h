// Running the built driver as a child process and capturing what it prints.
#pragma once
#include <string>
#include <vector>

struct program_result {
  std::string out;  // standard output (the console stream writes here too)
  std::string err;  // standard error
  int status;       // exit status, or 128 + signal number
};

struct run_options {
  std::string cwd;               // empty: the test's own
  std::vector<std::string> env;  // NAME=VALUE added to (or replacing in) the environment
};

// Runs XPRESS_BIN with argv = args (args[0] is the program name it sees).
program_result run_xpress(const std::vector<std::string>& args, const run_options& opt = {});
// The same with another program file (a copy of the driver elsewhere).
program_result run_program(const std::string& program, const std::vector<std::string>& args,
                           const run_options& opt = {});

// A fresh directory removed with its contents at the end of the scope.
class temp_dir {
 public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  const std::string& path() const { return path_; }
  // Writes the file name (relative to the directory) and returns its path.
  std::string write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};
