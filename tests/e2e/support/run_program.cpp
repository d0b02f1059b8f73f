/*
 * Starts a program in a forked child whose two output streams go to files in a scratch directory,
 * waits for it, and returns both texts with a status. Scratch directories delete themselves, so
 * the captured files are read into strings before the function returns.
 */
#include "run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> merged_env(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    // Names are compared through the '=', so an extra PATH=x replaces the inherited PATH but
    // leaves PATH_INFO alone.
    for (const auto& x : extra)
      if (v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(v);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}
}  // namespace

program_result run_xpress(const std::vector<std::string>& args, const run_options& opt) {
  return run_program(XPRESS_BIN, args, opt);
}

program_result run_program(const std::string& program, const std::vector<std::string>& args,
                           const run_options& opt) {
  temp_dir capture;
  std::string out_path = capture.path() + "/out", err_path = capture.path() + "/err";
  std::vector<std::string> env = merged_env(opt.env);
  // The pointers borrow the strings of args and env, so neither vector may change before execve; a
  // null ends each list.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // Text still buffered here would be copied into the child and written a second time when freopen
  // flushes it.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // _exit keeps the parent's exit handlers from running in the child; 126 marks a failed setup,
    // 127 a failed execve.
    if (!opt.cwd.empty() && ::chdir(opt.cwd.c_str()) != 0) ::_exit(126);
    if (!std::freopen(out_path.c_str(), "w", stdout) ||
        !std::freopen(err_path.c_str(), "w", stderr))
      ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  int status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return {slurp(out_path), slurp(err_path), status};
}

temp_dir::temp_dir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "xpress-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

temp_dir::~temp_dir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string temp_dir::write(const std::string& name, const std::string& content) const {
  std::string p = path_ + "/" + name;
  std::ofstream(p, std::ios::binary) << content;
  return p;
}
