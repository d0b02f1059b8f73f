#include "support/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "solvers/output/fmt.h"

child_result run_child(const std::function<void()>& body) {
  // Nothing buffered before the fork may come out twice.
  std::fflush(nullptr);
  int fd[2];
  if (pipe(fd) != 0) std::abort();
  pid_t pid = fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    close(fd[0]);
    dup2(fd[1], 1);
    dup2(fd[1], 2);
    close(fd[1]);
    body();
    std::fflush(nullptr);
    std::fflush(console_stream());
    _exit(0);
  }
  close(fd[1]);
  child_result r{-1, {}};
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) r.output.append(buf, std::size_t(n));
  close(fd[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}
