/*
 * Answers path questions through stat, mkdir and getcwd, turning failures into plain return
 * values.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

file_info file_status(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return {};
  return {true, S_ISDIR(st.st_mode), S_ISREG(st.st_mode), static_cast<std::int64_t>(st.st_size)};
}

int make_directory(const char* path) {
  if (::mkdir(path, 0777) == 0) return 0;
  // EEXIST is also reported when a regular file has the name, so the type is checked too.
  if (errno == EEXIST && file_status(path).is_dir) return 0;
  return -1;
}

std::string current_directory() {
  std::string buf(256, '\0');
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) {
      buf.resize(std::strlen(buf.c_str()));
      return buf;
    }
    if (errno != ERANGE) return ".";
    // ERANGE means the buffer was too short: 256 bytes become 512, then 1024.
    buf.resize(2 * buf.size());
  }
}

bool path_is_absolute(const char* path) { return path[0] == '/'; }
