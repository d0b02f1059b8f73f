// Writes the manual page from its template and the built program itself: the
// keyword list is what `xpress -=` prints, so the two cannot drift apart, and
// a flag that `xpress -?` lists but the template does not describe stops the
// build.
//
//   man_page <xpress> <template> <output>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Standard output of `program arg` (standard error is left alone); false
// when it cannot run or does not end with status 0.
bool run(const std::string& program, const char* arg, std::string* out) {
  std::string cmd = "'" + program + "' '" + arg + "'";
  std::FILE* f = popen(cmd.c_str(), "r");
  if (!f) return false;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) out->append(buf, n);
  return pclose(f) == 0;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Text as roff reads it in filled or unfilled lines: backslashes and minus
// signs escaped, a leading period or apostrophe kept from starting a request.
std::string roff(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\\')
      r += "\\e";
    else if (c == '-')
      r += "\\-";
    else
      r += c;
  }
  if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r.insert(0, "\\&");
  return r;
}

// The listing's entries: a keyword at the start of a line with the first line
// of its description after it, continued on indented lines; blank lines
// between entries. Each becomes a tagged paragraph whose description keeps
// the listing's line breaks and inner indentation.
std::string keyword_section(const std::string& listing, int* count) {
  std::string out;
  std::vector<std::string> body;
  std::size_t col = 0;
  auto flush = [&] {
    while (!body.empty() && body.back().empty()) body.pop_back();
    if (body.empty()) return;
    out += ".nf\n";
    for (const std::string& l : body) out += roff(l) + "\n";
    out += ".fi\n";
    body.clear();
  };
  *count = 0;
  for (const std::string& line : lines_of(listing)) {
    if (!line.empty() && line[0] != ' ') {
      flush();
      std::size_t name_end = line.find(' ');
      std::string name = line.substr(0, name_end);
      col = name_end == std::string::npos ? line.size() : line.find_first_not_of(' ', name_end);
      if (col == std::string::npos) col = line.size();
      out += ".TP\n.B " + roff(name) + "\n";
      if (col < line.size()) body.push_back(line.substr(col));
      ++*count;
    } else if (*count > 0) {
      std::size_t lead = line.find_first_not_of(' ');
      if (lead == std::string::npos)
        body.emplace_back();
      else
        body.push_back(line.substr(lead < col ? lead : col));
    }
  }
  flush();
  return out;
}

void replace(std::string* s, const std::string& field, const std::string& value) {
  for (std::size_t at; (at = s->find(field)) != std::string::npos;) s->replace(at, field.size(), value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: man_page <xpress> <template> <output>\n";
    return 2;
  }
  const std::string program = argv[1];
  std::string version_report, listing, usage;
  if (!run(program, "-v", &version_report) || !run(program, "-=", &listing) ||
      !run(program, "-?", &usage)) {
    std::cerr << "man_page: " << program << " did not report its version, keywords and usage\n";
    return 1;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (page.empty()) {
    std::cerr << "man_page: cannot read " << argv[2] << "\n";
    return 1;
  }

  // Every flag of the usage ("\t-v  {just show version}") has an entry.
  for (const std::string& l : lines_of(usage)) {
    if (l.size() < 3 || l[0] != '\t' || l[1] != '-') continue;
    std::string tag = roff(l.substr(1, 2));
    if (page.find("\n.B " + tag + "\n") == std::string::npos &&
        page.find("\n.BI " + tag + " ") == std::string::npos) {
      std::cerr << "man_page: the flag " << l.substr(1, 2) << " of the usage has no entry in "
                << argv[2] << "\n";
      return 1;
    }
  }

  // "VORN/XPRESS 1.0.0(cbc 2.10.8) (Linux x86_64), driver(20220112), ..."
  std::string first = lines_of(version_report).empty() ? "" : lines_of(version_report)[0];
  std::size_t v = first.find("XPRESS ");
  std::size_t d = first.find("driver(");
  if (v == std::string::npos || d == std::string::npos || first.size() < d + 15) {
    std::cerr << "man_page: unexpected version report: " << first << "\n";
    return 1;
  }
  v += 7;
  std::string version = first.substr(v, first.find('(', v) - v);
  std::string date = first.substr(d + 7, 4) + "-" + first.substr(d + 11, 2) + "-" +
                     first.substr(d + 13, 2);

  int count = 0;
  std::string keywords = keyword_section(listing, &count);
  if (count == 0) {
    std::cerr << "man_page: " << program << " -= listed no keywords\n";
    return 1;
  }
  replace(&page, "@KEYWORDS@\n", keywords);
  replace(&page, "@KEYWORD_COUNT@", std::to_string(count));
  replace(&page, "@VERSION_LINE@", roff(first));
  replace(&page, "@VERSION@", roff(version));
  replace(&page, "@DATE@", date);

  std::ofstream out(argv[3], std::ios::binary);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "man_page: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
