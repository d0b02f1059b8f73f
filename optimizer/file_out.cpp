/*
 * Creates temporary files that delete themselves and copies whole files to and from strings,
 * reporting failure through an empty path or false.
 */
#include "optimizer/file_out.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace opt {
namespace {
int make_in(const char* dir, const char* suffix, std::string& path) {
  path = std::string(dir) + "/xprsXXXXXX" + suffix;
  // mkstemps overwrites the six X in place, so path then holds the real name.
  return ::mkstemps(path.data(), static_cast<int>(std::strlen(suffix)));
}
}  // namespace

scratch_file::scratch_file(const char* suffix) {
  const char* dir = std::getenv("TMPDIR");
  int fd = dir && *dir ? make_in(dir, suffix, path_) : -1;
  if (fd < 0) fd = make_in("/tmp", suffix, path_);
  if (fd < 0) {
    // The failed attempt left a name here; without it ok() is false and the destructor removes
    // nothing.
    path_.clear();
    return;
  }
  ::close(fd);
}

scratch_file::~scratch_file() {
  if (ok()) std::remove(path_.c_str());
}

bool read_file(const char* file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  text = ss.str();
  return true;
}

bool write_file(const char* file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so a write error may show only now.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace opt
