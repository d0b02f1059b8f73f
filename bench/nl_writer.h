// The one writer of problem files for the benchmarks: items in the text
// encoding or the binary one, as a modeling system writes them.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

// Items of a problem file. Text: the header as given, then lines of items
// separated by spaces, a segment letter directly before its first number.
// Binary: the same header, then letters as bytes and numbers as 4-byte
// integers and 8-byte reals in native byte order, with no line ends.
class nl_out {
 public:
  nl_out(const std::string& path, bool binary)
      : f_(std::fopen(path.c_str(), "wb")), binary_(binary) {}
  ~nl_out() {
    if (f_) std::fclose(f_);
  }
  nl_out& header(const char* t) {
    std::fputs(t, f_);
    return *this;
  }
  // A segment letter, or a bound line's kind digit (followed by a space in
  // text, like any item).
  nl_out& key(char c, bool spaced = false) {
    std::fputc(c, f_);
    first_ = !spaced;
    return *this;
  }
  nl_out& i(long v) {
    if (binary_) {
      std::int32_t x = static_cast<std::int32_t>(v);
      std::fwrite(&x, 4, 1, f_);
    } else {
      char buf[24];
      sep();
      std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
    }
    return *this;
  }
  nl_out& n(double v) {
    if (binary_) {
      std::fwrite(&v, 8, 1, f_);
    } else {
      char buf[32];
      sep();
      std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
    }
    return *this;
  }
  nl_out& end() {
    if (!binary_) std::fputc('\n', f_);
    first_ = true;
    return *this;
  }

 private:
  void sep() {
    if (!first_) std::fputc(' ', f_);
    first_ = false;
  }
  std::FILE* f_;
  bool binary_;
  bool first_ = true;
};

inline void bound_line(nl_out& o, double lo, double hi) {
  if (lo == -HUGE_VAL && hi == HUGE_VAL) {
    o.key('3').end();
  } else if (lo == hi) {
    o.key('4', true).n(lo).end();
  } else if (lo == -HUGE_VAL) {
    o.key('1', true).n(hi).end();
  } else if (hi == HUGE_VAL) {
    o.key('2', true).n(lo).end();
  } else {
    o.key('0', true).n(lo).n(hi).end();
  }
}

}  // namespace bench
