/*
 * Starts a child with a merged environment and redirected streams, then polls it until it exits or
 * its time is up. Once the child has started, run_process waits for its end before it returns, so
 * the output file is ready to read. on_path is separate: it tries the directories of PATH in order
 * for an executable name.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

process_result run_process(const std::vector<std::string>& args, const std::string& cwd,
                           const std::string& out_file, double seconds,
                           const std::vector<std::string>& env_extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (const auto& x : env_extra)
      if (v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
    if (!replaced) env.push_back(v);
  }
  env.insert(env.end(), env_extra.begin(), env_extra.end());
  std::vector<char*> argv, envp;
  // The pointer arrays refer into args and env, so neither may change before the spawn.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // File actions run in the order added, so a relative out_file is resolved against cwd.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  // Standard input from an empty file of the case's own rather than
  // /dev/null: a test machine's /dev/null has been seen replaced.
  const std::string in_file = out_file + ".in";
  posix_spawn_file_actions_addopen(&fa, 0, in_file.c_str(), O_RDONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  process_result r;
  if (rc != 0) return r;
  auto start = std::chrono::steady_clock::now();
  int ws = 0, sleep_us = 200;
  for (;;) {
    pid_t w = waitpid(pid, &ws, WNOHANG);
    if (w == pid) break;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (t > seconds && !r.timed_out) {
      r.timed_out = true;
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child; a death by SIGKILL then gives status 128 + 9 =
      // 137.
      waitpid(pid, &ws, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(sleep_us));
    // The pause grows by half each round, 200, 300, 450 and so on up to 5122 us, so short runs are
    // noticed quickly.
    if (sleep_us < 5000) sleep_us += sleep_us / 2;
  }
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  for (std::size_t at = 0; at <= p.size();) {
    std::size_t e = p.find(':', at);
    if (e == std::string::npos) e = p.size();
    std::string f = p.substr(at, e - at) + "/" + name;
    if (access(f.c_str(), X_OK) == 0) return true;
    at = e + 1;
  }
  return false;
}
