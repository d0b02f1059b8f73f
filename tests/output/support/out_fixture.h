// A problem record made by hand, as the reader would leave it, in a scratch
// folder of its own.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "solvers/kel.h"

struct out_problem {
  KEL* p;
  std::filesystem::path dir;
  std::string stub;  // dir/"stub"

  // n variables, m constraints, one objective; becomes the current record.
  out_problem(int n, int m, int objs = 1);
  ~out_problem();
  std::string path(const char* ext) const { return stub + ext; }
  void write_file(const char* ext, const std::string& text) const;
};

std::string read_file(const std::string& path);

// Item reader over in-memory lines for "%d %d" and "%d %lf": one line per call.
struct fake_lines {
  std::vector<std::string> lines;
  std::size_t next = 0;
};
// Hands `lines` to rs (rs->problem = p, read_items = the fake reader).
void use_fake_lines(read_state* rs, KEL* p, fake_lines* lines);
