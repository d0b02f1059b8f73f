#include "platform/tempname.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
int make_in(const char* dir, char* buf, std::size_t size) {
  static const char pattern[] = "/xpressXXXXXX";
  std::size_t dl = std::strlen(dir);
  while (dl > 1 && dir[dl - 1] == '/') --dl;
  if (dl + sizeof pattern > size) return -1;
  std::memcpy(buf, dir, dl);  // NOLINT(bugprone-not-null-terminated-result): the pattern ends it
  std::memcpy(buf + dl, pattern, sizeof pattern);
  int fd = ::mkstemp(buf);
  if (fd < 0) return -1;
  ::close(fd);
  return 0;
}
}  // namespace

int temp_name(char* buf, std::size_t size) {
  // A TMPDIR that names no writable folder must not stop every run.
  const char* dir = std::getenv("TMPDIR");
  // A failed first attempt may leave text in buf; the second one overwrites it from the start.
  if (dir && *dir && make_in(dir, buf, size) == 0) return 0;
  return make_in("/tmp", buf, size);
}
