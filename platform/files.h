// File status and directory creation.
#pragma once
#include <cstdint>
#include <string>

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

// The current directory, or "." when it cannot be found.
std::string current_directory();
// True for names the platform takes from its root rather than from the
// current directory.
bool path_is_absolute(const char* path);
