// File status and directory creation.
#pragma once
#include <cstdint>

struct file_info {
  bool exists;
  bool is_dir;
  bool is_regular;
  std::int64_t size;
};

// Status of path; exists is false when it cannot be queried.
file_info file_status(const char* path);
// Creates the directory path (one level). Returns 0 on success or when it
// exists already as a directory.
int make_directory(const char* path);
