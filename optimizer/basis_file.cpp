#include "optimizer/basis_file.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace opt {
namespace {

// The engine's own name of entry i: the letter and i in at least 7 digits.
bool is_name(const std::string& s, char letter, int count) {
  if (s.size() < 8 || s.size() > 11 || s[0] != letter) return false;
  int i = 0;
  auto r = std::from_chars(s.data() + 1, s.data() + s.size(), i);
  // The number must reach the end of the word, fit an int and lie below count, so C000012x and,
  // with 10 columns, C0000010 are refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || i < 0 || i >= count) return false;
  // C0000012 is entry 12, but C00000012 is refused.
  return s.size() == 8 || s[1] != '0';  // 8 digits and more: no padding
}

}  // namespace

std::string check_basis_text(const std::string& text, int nrows, int ncols) {
  std::istringstream in(text);
  std::string line;
  long no = 0;
  bool named = false;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '*') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    const std::string at = "line " + std::to_string(no) + ": ";
    if (!named) {
      if (line[0] == ' ' || w[0] != "NAME") return at + "NAME expected";
      named = true;
      continue;
    }
    if (line[0] != ' ') {
      if (w[0] == "ENDATA") return "";
      return at + "unknown section \"" + w[0].substr(0, 20) + "\"";
    }
    const std::string& code = w[0];
    const bool pair = code == "XU" || code == "XL";
    if (!pair && code != "UL" && code != "LL" && code != "BS")
      return at + "unknown entry \"" + code.substr(0, 20) + "\"";
    if (w.size() != (pair ? 3u : 2u)) return at + "wrong number of names";
    if (!is_name(w[1], 'C', ncols))
      return at + "\"" + w[1].substr(0, 20) + "\" is not a column of this problem";
    if (pair && !is_name(w[2], 'R', nrows))
      return at + "\"" + w[2].substr(0, 20) + "\" is not a row of this problem";
  }
  return named ? "ENDATA missing" : "empty file";
}

}  // namespace opt
