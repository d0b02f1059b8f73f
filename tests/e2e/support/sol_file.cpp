/*
 * Parses the text or the binary form of a solution file into a sol_file. Both parsers go strictly
 * forward: message, options with four counts, dual then primal values, objno, suffixes. The first
 * mismatch goes through fail, and the fields read up to then stay filled in, so callers check ok
 * before trusting them. Either form may end after the values, which leaves has_objno false.
 */
#include "sol_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The result points into suffixes, so it is valid only while this object lives and that vector is
// unchanged. Null means no entry has both this name and this kind.
const sol_suffix* sol_file::suffix(const std::string& name, int kind) const {
  for (const auto& s : suffixes)
    if (s.name == name && s.kind == kind) return &s;
  return nullptr;
}

namespace {
// strtod, unlike stream extraction, reads "Infinity" and "NaN"; unlike
// std::stod it takes subnormal values (ERANGE) without throwing.
double to_double(const std::string& s, std::size_t* used) {
  const char* b = s.c_str();
  char* end = nullptr;
  const double v = std::strtod(b, &end);
  *used = end == b ? 0 : std::size_t(end - b);
  // Throwing here lets callers treat a bad real just as they treat a failed std::stol or
  // std::stoi.
  if (*used == 0) throw std::invalid_argument("not a number");
  return v;
}

// The constant false lets a parser record the reason and leave in one return statement.
bool fail(sol_file& f, const std::string& why) {
  f.error = why;
  return false;
}

bool parse_text(const std::string& text, sol_file& f) {
  std::istringstream in(text);
  std::string line;
  for (;;) {
    if (!std::getline(in, line)) return fail(f, "no end of message");
    if (line.empty()) break;
    f.message.push_back(line);
  }
  // The number must use up the whole line: "12" passes, "12x" does not.
  auto next_long = [&](long& v) {
    if (!std::getline(in, line)) return false;
    std::size_t used = 0;
    try {
      v = std::stol(line, &used);
    } catch (...) {
      return false;
    }
    return used == line.size();
  };
  auto next_double = [&](double& v) {
    if (!std::getline(in, line)) return false;
    std::size_t used = 0;
    try {
      v = to_double(line, &used);
    } catch (...) {
      return false;
    }
    return used == line.size();
  };
  // The options block may be absent in the text form. The position is kept so that a line other
  // than "Options" can be read again as the objno line.
  std::streampos before = in.tellg();
  if (std::getline(in, line) && line == "Options") {
    long k = 0;
    if (!next_long(k)) return fail(f, "option count");
    f.options.push_back(k);
    long n = k;
    for (long i = 0; i < n; ++i) {
      long v = 0;
      if (!next_long(v)) return fail(f, "option value");
      f.options.push_back(v);
      // A second option of 3 means the count covers two entries that are not option lines. With k
      // = 5 the loop then ends after three options.
      if (i == 1 && v == 3) n = k - 2;
    }
    if (!next_long(f.con_count) || !next_long(f.dual_count) || !next_long(f.var_count) ||
        !next_long(f.primal_count))
      return fail(f, "counts");
    // Element 0 is the count, so element 2 is the second option. When it is 3, one real follows
    // the counts; it is checked but not stored.
    if (f.options.size() > 2 && f.options[2] == 3) {
      double r;
      if (!next_double(r)) return fail(f, "option real");
    }
    f.dual.resize(f.dual_count);
    for (double& v : f.dual)
      if (!next_double(v)) return fail(f, "dual value");
    f.primal.resize(f.primal_count);
    for (double& v : f.primal)
      if (!next_double(v)) return fail(f, "primal value");
  } else {
    // A getline that hit the end leaves the stream failed, and seekg would then do nothing.
    in.clear();
    in.seekg(before);
  }
  if (!std::getline(in, line)) return true;
  {
    std::istringstream l(line);
    std::string word;
    l >> word >> f.objno;
    if (word != "objno" || !l) return fail(f, "objno line: " + line);
    f.has_objno = true;
    // The code is optional. A failed read can store 0, which would look like a real code, so -1 is
    // put back.
    if (!(l >> f.solve_result)) f.solve_result = -1;
  }
  while (std::getline(in, line)) {
    sol_suffix s;
    std::istringstream l(line);
    std::string word;
    long n = 0, namelen = 0, tablen = 0, tablines = 0;
    l >> word >> s.kind >> n >> namelen >> tablen >> tablines;
    if (word != "suffix" || !l) return fail(f, "suffix line: " + line);
    // The stated length counts one byte more than the name: "sosno" goes with 6.
    if (!std::getline(in, s.name) || (long)s.name.size() + 1 != namelen)
      return fail(f, "suffix name");
    for (long i = 0; i < tablines; ++i) {
      if (!std::getline(in, line)) return fail(f, "suffix table");
      s.table += (i ? "\n" : "") + line;
    }
    for (long i = 0; i < n; ++i) {
      if (!std::getline(in, line)) return fail(f, "suffix value");
      std::size_t used = 0, sp = line.find(' ');
      int j;
      double x;
      try {
        j = std::stoi(line.substr(0, sp));
        x = to_double(line.substr(sp + 1), &used);
      } catch (...) {
        return fail(f, "suffix value: " + line);
      }
      // Without a space, sp + 1 wraps to 0 and both conversions read the whole line, so "7" would
      // pass as index 7 with value 7.
      if (sp == std::string::npos || used != line.size() - sp - 1)
        return fail(f, "suffix value: " + line);
      s.values.push_back({j, x});
    }
    f.suffixes.push_back(s);
  }
  return true;
}

// Each record is framed by its 4-byte length before and after, so "binary" takes 14 bytes. The
// reader only refers to the bytes, which must outlive it.
struct reader {
  const std::string& b;
  std::size_t pos = 0;
  bool record(std::string& out) {
    std::int32_t len, len2;
    if (pos + 4 > b.size()) return false;
    std::memcpy(&len, b.data() + pos, 4);
    if (len < 0 || pos + 8 + len > b.size()) return false;
    out = b.substr(pos + 4, len);
    std::memcpy(&len2, b.data() + pos + 4 + len, 4);
    pos += 8 + len;
    return len2 == len;
  }
  bool done() const { return pos == b.size(); }
};

// memcpy is used because fields may be unaligned, as after the 7 bytes of "Options". Past the end
// the value is zero but at still advances, so a later length check can notice a short record.
template <class T>
T take(const std::string& s, std::size_t& at) {
  T v{};
  if (at + sizeof v <= s.size()) std::memcpy(&v, s.data() + at, sizeof v);
  at += sizeof v;
  return v;
}

bool parse_binary(const std::string& bytes, sol_file& f) {
  reader r{bytes};
  std::string rec;
  if (!r.record(rec) || rec != "binary") return fail(f, "signature");
  if (!r.record(rec)) return fail(f, "message");
  // A non-empty message is closed by an empty record; an empty message is that single empty
  // record.
  if (!rec.empty()) {
    f.raw_message = rec;
    if (!r.record(rec) || !rec.empty()) return fail(f, "end of message");
  }
  std::size_t mark = r.pos;
  if (!r.record(rec)) return fail(f, "options");
  if (rec.compare(0, 7, "Options") == 0) {
    std::size_t at = 7;
    long k = take<std::int32_t>(rec, at);
    f.options.push_back(k);
    long n = k;
    for (long i = 0; i < n; ++i) {
      long v = take<std::int32_t>(rec, at);
      f.options.push_back(v);
      if (i == 1 && v == 3) n = k - 2;
    }
    f.con_count = take<std::int32_t>(rec, at);
    f.dual_count = take<std::int32_t>(rec, at);
    f.var_count = take<std::int32_t>(rec, at);
    f.primal_count = take<std::int32_t>(rec, at);
  } else {
    return fail(f, "no options record");
  }
  (void)mark;
  for (auto* v : {&f.dual, &f.primal}) {
    if (!r.record(rec) || rec.size() % 8) return fail(f, "values");
    v->resize(rec.size() / 8);
    if (!rec.empty()) std::memcpy(v->data(), rec.data(), rec.size());
  }
  if (r.done()) return true;
  if (!r.record(rec) || rec.size() != 8) return fail(f, "objno record");
  std::size_t at = 0;
  f.has_objno = true;
  f.objno = take<std::int32_t>(rec, at);
  f.solve_result = take<std::int32_t>(rec, at);
  while (!r.done()) {
    if (!r.record(rec) || rec.compare(0, 8, "\nSuffix\n") != 0) return fail(f, "suffix record");
    at = 8;
    sol_suffix s;
    s.kind = take<std::int32_t>(rec, at);
    int n = take<std::int32_t>(rec, at);
    int namelen = take<std::int32_t>(rec, at);
    int tablen = take<std::int32_t>(rec, at);
    // The stated length includes one closing byte, which is dropped from the name but skipped in
    // the record.
    s.name = rec.substr(at, namelen - 1);
    at += namelen;
    if (tablen) {
      s.table = rec.substr(at, tablen - 1);
      at += tablen;
    }
    for (int i = 0; i < n; ++i) {
      int j = take<std::int32_t>(rec, at);
      // Bit 4 of the kind selects real values: kind 5 takes 12 bytes per entry, kind 1 takes 8.
      double x = (s.kind & 4) ? take<double>(rec, at) : take<std::int32_t>(rec, at);
      s.values.push_back({j, x});
    }
    // Catches both leftover bytes and reads that ran past the end.
    if (at != rec.size()) return fail(f, "suffix record length");
    f.suffixes.push_back(s);
  }
  return true;
}
}  // namespace

sol_file read_sol_text(const std::string& text) {
  sol_file f;
  f.ok = parse_text(text, f);
  return f;
}

sol_file read_sol_binary(const std::string& bytes) {
  sol_file f;
  f.ok = parse_binary(bytes, f);
  return f;
}

// A file that cannot be opened gives an empty string, which the text parser reports as "no end of
// message".
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
