#include "child_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::map<std::string, child_fn>& cases() {
  static std::map<std::string, child_fn> m;
  return m;
}

// In a child, runs the case named by OUT_CHILD before any test and ends the
// process with status 0 if the case returns.
struct child_env : testing::Environment {
  void SetUp() override {
    const char* name = std::getenv("OUT_CHILD");
    if (!name) return;
    auto it = cases().find(name);
    if (it == cases().end()) std::exit(99);
    it->second();
    std::fflush(nullptr);
    std::exit(0);
  }
};
testing::Environment* const env = testing::AddGlobalTestEnvironment(new child_env);

}  // namespace

child_case::child_case(const char* name, child_fn fn) { cases()[name] = fn; }

child_result child_run(const char* name) {
  // popen runs a shell: name this program by its own path.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string cmd = std::string("OUT_CHILD=") + name + " '" + self + "' 2>&1";
  child_result r{-1, {}};
  std::FILE* f = popen(cmd.c_str(), "r");
  if (!f) return r;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) r.output.append(buf, n);
  int st = pclose(f);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}
