// The problem file of a problem, as a modeling system writes it: columns in
// the file's order (nonlinear ones first, integer ones last in their group),
// quadratic parts as expression code.
#pragma once
#include <string>
#include <vector>

#include "problem.h"

struct nl_file {
  std::string text;
  std::vector<int> order;  // file position -> problem column
  std::vector<int> rows;   // file position -> problem row
};

nl_file write_nl(const problem& p);
// The same file in the binary encoding.
std::string nl_binary(const std::string& text);
