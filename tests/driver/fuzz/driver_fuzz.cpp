// libFuzzer target over the driver's whole run: every input is written to
// stub.nl and run the way the modeling system runs it (stub -VORN), with
// small time, node and iteration limits. Each run is a forked child: the run
// state is process-wide and the run ends through the library's exit routine.
// The child's coverage counters are handed back through shared memory, so the
// fuzzer sees what the run reached. The parent fails the input when the child dies by a signal (sanitizer
// reports abort), hangs, exits through a path other than the driver's, or
// exits 0 without a complete solution file.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "driver/fuzz/counters.h"
#include "driver/run.h"
#include "e2e/support/sol_file.h"
#include "platform/broken_pipe.h"
#include "platform/heap.h"
#include "solvers/reader/mem.h"
#include "sweep/sol_complete.h"

extern "C" [[noreturn]] void __real_exit(int code);

namespace {

std::string dir, stub;
bool in_child = false;
int exit_code = -1;  // the code the child's run asked for
constexpr int foreign_exit = 99;
constexpr int hang_seconds = 30;
std::uint8_t* child_counters = nullptr;  // shared with the child

std::size_t counter_count() { return coverage_counter_count(); }

// Runs after every handler the driver registered, before the fuzzer's own:
// the child's status is the driver's, not the fuzzer's "target exited".
void child_last_handler() {
  if (child_counters) std::memcpy(child_counters, coverage_counters(), counter_count());
  _exit(exit_code >= 0 ? exit_code : foreign_exit);
}

[[noreturn]] void child_run() {
  in_child = true;
  if (counter_count()) std::memset(coverage_counters(), 0, counter_count());
  setpgid(0, 0);  // the solve's own children go with it on a hang
  int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  int err = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(err, STDERR_FILENO);
  close(err);
  std::atexit(child_last_handler);
  keep_freed_memory();
  std::set_new_handler(kel_new_handler);
  ignore_broken_pipe();
  std::string args[] = {"xpress",           stub,          "-VORN",
                        "maxtime=2",        "maxnode=200", "lpiterlimit=20000",
                        "bariterlimit=200", "outlev=0"};
  char* argv[std::size(args) + 1] = {};
  for (std::size_t i = 0; i < std::size(args); ++i) argv[i] = args[i].data();
  std::exit(run_main(int(std::size(args)), argv));
}

void report(const char* what) {
  std::FILE* e = std::fopen((dir + "/err").c_str(), "r");
  if (e) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, e)) > 0) std::fwrite(buf, 1, n, stderr);
    std::fclose(e);
  }
  std::fprintf(stderr, "driver fuzz: %s\n", what);
  std::abort();
}

}  // namespace

// The library's exit routine and the driver's error exits end here.
extern "C" [[noreturn]] void __wrap_exit(int code) {
  if (in_child) exit_code = code;
  __real_exit(code);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/driver_fuzz_XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  dir = tmpl;
  stub = dir + "/p";
  if (std::size_t n = counter_count()) {
    void* m = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (m != MAP_FAILED) child_counters = static_cast<std::uint8_t*>(m);
  }
  unsetenv("xpress_options");
  unsetenv("mip_priorities");
  unsetenv("SW_sigpipe");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen((stub + ".nl").c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::remove((stub + ".sol").c_str());

  if (child_counters) std::memset(child_counters, 0, counter_count());
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) child_run();

  int status = 0;
  const std::time_t deadline = std::time(nullptr) + hang_seconds;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0) std::abort();
    if (std::time(nullptr) > deadline) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      report("no end within the time limit");
    }
    usleep(500);
  }
  kill(-pid, SIGKILL);  // anything the run left behind
  if (child_counters)
    for (std::size_t i = 0, n = counter_count(); i < n; ++i)
      if (child_counters[i])
        coverage_counters()[i] =
            std::uint8_t(std::min(255, coverage_counters()[i] + child_counters[i]));
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "driver fuzz: signal %d\n", WTERMSIG(status));
    report("the run died by a signal");
  }
  const int code = WEXITSTATUS(status);
  if (code == foreign_exit) report("the run ended outside the driver's exit routine");
  if (code == 0 && !sol_complete(std::string(reinterpret_cast<const char*>(data), size),
                                 read_file(stub + ".sol")))
    report("exit 0 without a complete solution file");
  return 0;
}
