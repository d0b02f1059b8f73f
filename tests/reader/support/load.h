// Reads a problem file the way the driver prepares it: record, suffix
// declarations, header, arrays sized from the header, then the segments.
#pragma once
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/output/suffix.h"

struct load_options {
  int flags = 0x401000;
  int want_starts = 0;
  std::vector<suf_decl> suffixes;
  std::vector<func_rec*> funcs;  // entered in the function table before reading
  int want_derivs = 0;           // the driver's 0; 1 tracks constraints and objectives
};

KEL* load_problem(const std::string& stub, const load_options& o = {});

// Everything the reader filled, as text lines ("name: values"), for
// comparing records read from different encodings.
std::string record_digest(const KEL* k);

// The line of the digest that starts with "name:", or "" when absent.
std::string digest_line(const std::string& digest, const std::string& name);

// Writes bytes to dir/name and returns the path.
std::string write_file(const std::string& dir, const std::string& name, const std::string& bytes);
std::string read_file(const std::string& path);

// A fresh directory under the test temporary directory, removed when the
// test program ends.
std::string fresh_dir();
