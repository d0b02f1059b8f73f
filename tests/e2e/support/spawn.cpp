/*
 * Splits a run of the driver into starting it, peeking at its output and collecting the result.
 * The handle carries the pid and both file paths between the steps. The directory must exist until
 * wait_xpress has read the files, and wait_xpress is called once per child because it reaps the
 * process.
 */
#include "spawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "sol_file.h"

running_xpress start_xpress(const std::vector<std::string>& args, const std::string& dir) {
  running_xpress r;
  r.out_path = dir + "/stdout";
  r.err_path = dir + "/stderr";
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  r.pid = ::fork();
  if (r.pid < 0) throw std::runtime_error("fork failed");
  if (r.pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // The child is already inside dir here, so dir has to be an absolute path for these names to
    // resolve.
    if (!std::freopen(r.out_path.c_str(), "w", stdout) ||
        !std::freopen(r.err_path.c_str(), "w", stderr))
      ::_exit(126);
    ::execv(XPRESS_BIN, argv.data());
    ::_exit(127);
  }
  return r;
}

std::string output_so_far(const running_xpress& r) { return read_file(r.out_path); }

program_result wait_xpress(const running_xpress& r) {
  int ws = 0;
  ::waitpid(r.pid, &ws, 0);
  int status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return {read_file(r.out_path), read_file(r.err_path), status};
}
