/*
 * Forks a child that runs the body with both output streams sent into one pipe, while the parent
 * collects the text and then the exit code. The flush before the fork keeps buffered text from
 * being printed twice.
 */
#include "child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

child_result run_child(const std::function<void()>& body) {
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[1]);
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  // The parent's write end must be closed, or read would never see end of file. Reading before
  // waitpid keeps a child with much output from blocking on a full pipe.
  close(fds[1]);
  child_result r{0, {}};
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.output.append(buf, std::size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}
