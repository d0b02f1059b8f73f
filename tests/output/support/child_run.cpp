#include "child_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

child_result child_run(const std::string& name) {
  // popen runs a shell: name this program by its own path.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string cmd = "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter='" + name +
                    "' 2>&1";
  child_result r{-1, {}};
  std::FILE* f = popen(cmd.c_str(), "r");
  if (!f) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) r.output.append(buf, n);
  int st = pclose(f);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}
