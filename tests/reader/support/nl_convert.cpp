#include "nl_convert.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

class converter {
 public:
  converter(const std::string& text, binary_form form) : in_(text), form_(form) {}

  std::string run() {
    header();
    while (pos_ < in_.size()) segment();
    return out_;
  }

 private:
  // Only a reference is kept, so the caller's text must outlive the converter.
  const std::string& in_;
  binary_form form_;
  std::size_t pos_ = 0;
  std::string out_;
  long vars_ = 0, cons_ = 0;

  [[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("nl_convert: ") + what + " at byte " +
                             std::to_string(pos_));
  }

  // The rest of the current line, without its line end.
  std::string line() {
    // A line may end in "\n", "\r\n" or a lone "\r". At the end of the text the result is empty
    // and the position stays put, so a missing number is then caught in items().
    std::size_t e = in_.find_first_of("\r\n", pos_);
    if (e == std::string::npos) e = in_.size();
    std::string s = in_.substr(pos_, e - pos_);
    pos_ = e;
    while (pos_ < in_.size() && in_[pos_] == '\r') ++pos_;
    if (pos_ < in_.size() && in_[pos_] == '\n') ++pos_;
    return s;
  }

  // Segment, bound and expression letters are the same in both encodings, so the character read is
  // copied straight through.
  char letter() {
    if (pos_ >= in_.size()) fail("end of file");
    char c = in_[pos_++];
    out_ += c;
    return c;
  }

  void put(const void* p, std::size_t n) {
    const char* b = static_cast<const char*>(p);
    // Reversal works on one item at a time: the 4-byte integer 3, stored as 03 00 00 00, goes out
    // as 00 00 00 03.
    if (form_.reversed)
      for (std::size_t i = n; i-- > 0;) out_ += b[i];
    else
      out_.append(b, n);
  }
  // The value is first narrowed to a variable of the exact width. Copying the leading bytes of the
  // long long instead would give the wrong half on a big-endian host.
  void put_int(long long v, int width) {
    if (width == 8) {
      std::int64_t x = v;
      put(&x, 8);
    } else if (width == 4) {
      std::int32_t x = std::int32_t(v);
      put(&x, 4);
    } else {
      std::int16_t x = std::int16_t(v);
      put(&x, 2);
    }
  }
  int int_width() const { return form_.letter == 'h' ? 8 : 4; }
  int op_width() const { return form_.letter == 'b' ? 4 : 2; }

  // Converts the numbers of one line after `skip` characters, as the
  // directives of fmt say: d (%d), l (%ld), h (%hd), o (operator), f (%lf),
  // s (the rest of the line as a string). Returns the integers read.
  std::vector<long long> items(const char* fmt) {
    std::string s = line();
    const char* p = s.c_str();
    std::vector<long long> ints;
    for (const char* f = fmt; *f; ++f) {
      while (*p == ' ') ++p;
      char* e;
      // The string takes the rest of the line, even when empty, so it must be the last directive.
      // Its length is 4 bytes in every form.
      if (*f == 's') {
        std::int32_t n = std::int32_t(std::strlen(p));
        put(&n, 4);
        out_.append(p, std::size_t(n));
        break;
      }
      if (*f == 'f') {
        double v = std::strtod(p, &e);
        if (e == p) fail("real expected");
        put(&v, 8);
      } else {
        long long v = std::strtoll(p, &e, 10);
        // No progress means the line holds too few numbers or something else in their place.
        if (e == p) fail("integer expected");
        ints.push_back(v);
        put_int(v, *f == 'd' ? int_width() : *f == 'l' ? 4 : *f == 'h' ? 2 : op_width());
      }
      p = e;
    }
    // Text after the last directive, such as a trailing comment, is dropped. Reals and strings are
    // not in the result, so v[1] is the second integer of the line.
    return ints;
  }

  void header() {
    std::string l1 = line();
    if (l1.empty() || (l1[0] != 'g' && l1[0] != 'G')) fail("not a text file");
    // The header stays text in the binary forms too; just the first letter and arith_kind change.
    out_ += form_.letter + l1.substr(1) + "\n";
    for (int n = 2; n <= 10; ++n) {
      std::string l = line();
      if (n == 2) {
        char* e;
        vars_ = std::strtol(l.c_str(), &e, 10);
        cons_ = std::strtol(e, &e, 10);
      }
      if (n == 6) l = with_arith(l);
      out_ += l + "\n";
    }
  }

  // Line 6 with its third number (arith_kind) set for the byte order.
  std::string with_arith(const std::string& l) {
    const char* kind = form_.reversed ? "2" : "1";
    std::size_t p = 0;
    for (int field = 0; field < 3; ++field) {
      std::size_t b = l.find_first_not_of(' ', p);
      // Without a third number the kind is inserted after the second: " 0 0" followed by a tab and
      // a comment becomes " 0 0 1", tab, comment. A present third number is replaced.
      if (b == std::string::npos || !(std::isdigit(l[b]) || l[b] == '-')) {
        if (field < 2) fail("short line 6");
        return l.substr(0, p) + " " + kind + l.substr(p);
      }
      p = l.find_first_not_of("-0123456789", b);
      if (p == std::string::npos) p = l.size();
      if (field == 2) return l.substr(0, b) + kind + l.substr(p);
    }
    return l;
  }

  void lines(long n, const char* fmt) {
    for (long i = 0; i < n; ++i) items(fmt);
  }

  void bounds(long n, bool constraints) {
    line();
    for (long i = 0; i < n; ++i) {
      switch (letter()) {
        case '0':
          items("ff");
          break;
        case '1':
        case '2':
        case '4':
          items("f");
          break;
        case '3':
          line();
          break;
        case '5':
          if (!constraints) fail("bound type 5 for a variable");
          items("dd");
          break;
        default:
          fail("bound type");
      }
    }
  }

  void segment() {
    char c = letter();
    std::vector<long long> v;
    switch (c) {
      case 'C':
      case 'L':
        items("d");
        expr();
        break;
      case 'O':
        items("dd");
        expr();
        break;
      case 'V':
        v = items("ddd");
        lines(v[1], "df");
        expr();
        break;
      case 'F':
        items("ddds");
        break;
      case 'G':
      case 'J':
        v = items("dd");
        lines(v[1], "df");
        break;
      case 'S':
        v = items("dds");
        lines(v[1], v[0] & 4 ? "df" : "dd");
        break;
      case 'r':
        bounds(cons_, true);
        break;
      case 'b':
        bounds(vars_, false);
        break;
      case 'k':
      case 'K':
        v = items("d");
        lines(v[0], "d");
        break;
      case 'x':
      case 'd':
        v = items("d");
        lines(v[0], "df");
        break;
      default:
        fail("segment letter");
    }
  }

  static int operands(int op) {
    switch (op) {
      case 13:
      case 14:
      case 15:
      case 16:
      case 34:
        return 1;
      case 35:
      case 65:
      case 72:
        return 3;
      case 11:
      case 12:
      case 54:
      case 59:
      case 60:
      case 61:
      case 70:
      case 71:
      case 74:
      case 75:
        return -1;  // counted list
      case 64:
        return -2;  // piecewise-linear
      default:
        return op >= 37 && op <= 53 && op != 48 ? 1 : 2;
    }
  }

  void expr() {
    char c = letter();
    switch (c) {
      case 'n':
        items("f");
        break;
      case 'l':
        items("l");
        break;
      case 's':
        items("h");
        break;
      case 'v':
        items("d");
        break;
      case 'h':
        string_item();
        break;
      case 'f': {
        auto v = items("dd");
        for (long long i = 0; i < v[1]; ++i) expr();
        break;
      }
      case 'o': {
        int op = int(items("o")[0]);
        int n = operands(op);
        if (n == -1) n = int(items("d")[0]);
        if (n == -2) n = 2 * int(items("d")[0]);  // 2n - 1 numbers, then the argument
        for (int i = 0; i < n; ++i) expr();
        break;
      }
      default:
        fail("expression item");
    }
  }

  // Text "h<n>:<n characters><newline>"; binary "%d" n then the characters.
  void string_item() {
    std::size_t colon = in_.find(':', pos_);
    if (colon == std::string::npos) fail("string length");
    long n = std::strtol(in_.c_str() + pos_, nullptr, 10);
    pos_ = colon + 1;
    put_int(n, int_width());
    // The characters are copied by count, not by line, because the string may itself contain
    // newlines. If the text is too short, append stops at its end and the check below throws.
    out_.append(in_, pos_, std::size_t(n));
    pos_ += std::size_t(n);
    if (pos_ >= in_.size() || in_[pos_] != '\n') fail("string end");
    ++pos_;
  }
};

}  // namespace

std::string text_to_binary(const std::string& text, binary_form form) {
  return converter(text, form).run();
}
