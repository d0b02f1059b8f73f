// The console stream writes to standard output's descriptor, wherever that
// points, through a line buffer of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "solvers/output/fmt.h"

namespace {

TEST(ConsoleStream, WritesToStandardOutputDescriptor) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(stdout);
  std::FILE* opened_before = console_stream();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::FILE* f = console_stream();
    bool same = f == opened_before && f != stdout;
    fmt_print("out %s\n", same ? "same" : "changed");
    fmt_fprint(f, "diag %d\n", 7);  // a complete line goes out at once
    fmt_fprint(f, "tail");
    std::fflush(stdout);
    std::fflush(f);
    _exit(0);
  }
  close(fds[1]);
  std::string got;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(got, "diag 7\nout same\ntail");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
