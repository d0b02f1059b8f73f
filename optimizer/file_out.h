// Files the engines write go to a scratch file first and reach their
// destination in one checked write: the engines' own writers do not report
// a full disk and throw on a missing folder.
#pragma once
#include <string>

namespace opt {

// A fresh empty file in $TMPDIR (else /tmp) whose name ends in suffix,
// removed when the object goes.
class scratch_file {
 public:
  explicit scratch_file(const char* suffix);
  ~scratch_file();
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;
  bool ok() const { return !path_.empty(); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Whole-file read; false when the file cannot be read.
bool read_file(const char* file, std::string& text);
// Writes text as the whole file; false unless every byte reached it.
bool write_file(const char* file, const std::string& text);

}  // namespace opt
