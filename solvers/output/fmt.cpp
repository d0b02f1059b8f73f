// The formatted-output family: one pass over the format, each call with its
// own 4096-byte chunk that is written out whenever it fills, so a message has
// no length limit.
#include "solvers/output/fmt.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "solvers/output/fmt_conv.h"

namespace {

// format() cuts every precision to this, which keeps a converted number within its conv_buf_size
// buffer.
constexpr int max_prec = 415;

// Gathers text in chunk_ and passes it on to a stream or to a caller's buffer. total_ counts all
// text put, stored or not, and so supplies both the return value and %n.
class sink {
 public:
  explicit sink(std::FILE* f) : file_(f) {}
  // A null destination gets no room, so flush() copies nothing to it and finish() writes no
  // terminator.
  sink(char* dst, std::size_t room) : dst_(dst), room_(dst ? room : 0) {}

  void put(const char* s, std::size_t n) {
    total_ += n;
    while (n > 0) {
      // A full chunk is flushed at once, so there is always at least one free byte here and the
      // loop advances.
      std::size_t take = std::min(n, sizeof chunk_ - used_);
      std::memcpy(chunk_ + used_, s, take);
      used_ += take;
      s += take;
      n -= take;
      if (used_ == sizeof chunk_) flush();
    }
  }

  void pad(char c, long long n) {
    char run[64];
    std::memset(run, c, sizeof run);
    for (; n > 0; n -= static_cast<long long>(sizeof run)) {
      put(run, static_cast<std::size_t>(std::min<long long>(n, sizeof run)));
    }
  }

  // Writes a conversion's text padded to the width.
  void emit(const char* s, const conv_text& t, const fmt_spec& sp) {
    // Left alignment wins over zero fill. "-42" at width 8 with zero fill has prefix 1 and fill 5:
    // the sign, five zeros, then the digits, "-0000042".
    long long fill = sp.width > t.len ? sp.width - t.len : 0;
    if (sp.left) {
      put(s, t.len);
      pad(' ', fill);
    } else if (sp.zero && t.zero_fill) {
      put(s, t.prefix);
      pad('0', fill);
      put(s + t.prefix, t.len - t.prefix);
    } else {
      pad(' ', fill);
      put(s, t.len);
    }
  }

  std::size_t total() const { return total_; }

  // Writes out what is left and, for a buffer, the terminating zero.
  int finish() {
    flush();
    // dst_ has moved past the stored text, and room_ never included this byte.
    if (dst_ && !file_) *dst_ = '\0';
    return total_ > INT_MAX ? INT_MAX : static_cast<int>(total_);
  }

 private:
  void flush() {
    if (file_) {
      std::fwrite(chunk_, 1, used_, file_);
    } else {
      // Once room_ is used up the rest is dropped, while total_ keeps growing in put().
      std::size_t take = std::min(used_, room_);
      if (take > 0) {
        std::memcpy(dst_, chunk_, take);
        dst_ += take;
        room_ -= take;
      }
    }
    used_ = 0;
  }

  std::FILE* file_ = nullptr;
  char* dst_ = nullptr;
  std::size_t room_ = 0;
  std::size_t used_ = 0;
  std::size_t total_ = 0;
  char chunk_[4096];
};

void emit_string(sink& out, const char* s, const fmt_spec& sp) {
  if (!s) s = "<NULL>";
  // With a precision, at most that many bytes are read, so the text then needs no terminating zero
  // within them.
  std::size_t len = sp.prec >= 0 ? strnlen(s, static_cast<std::size_t>(sp.prec)) : std::strlen(s);
  conv_text t;
  t.len = static_cast<int>(std::min<std::size_t>(len, INT_MAX));
  t.zero_fill = false;
  out.emit(s, t, sp);
}

int read_number(const char*& f) {
  int v = 0;
  // Saturates at INT_MAX and stays there while still consuming digits. With no digits the result
  // is 0, so "%.f" means precision 0.
  for (; *f >= '0' && *f <= '9'; ++f) v = v > (INT_MAX - 9) / 10 ? INT_MAX : v * 10 + (*f - '0');
  return v;
}

// Arguments are taken strictly in format order: a '*' width, a '*' precision, then the value. Each
// conversion builds its text in the one local buffer and emits it before the next reuses it.
void format(sink& out, const char* f, std::va_list ap) {
  char text[conv_buf_size];
  while (*f) {
    const char* pct = std::strchr(f, '%');
    if (!pct) {
      out.put(f, std::strlen(f));
      return;
    }
    out.put(f, pct - f);
    f = pct + 1;

    fmt_spec sp;
    for (;; ++f) {
      if (*f == '-')
        sp.left = true;
      else if (*f == '+')
        sp.plus = true;
      else if (*f == ' ')
        sp.space = true;
      else if (*f == '#')
        sp.alt = true;
      else if (*f == '0')
        sp.zero = true;
      else
        break;
    }
    if (*f == '*') {
      ++f;
      int w = va_arg(ap, int);
      // A negative '*' width means left alignment with its absolute value; INT_MIN has no positive
      // counterpart and becomes INT_MAX.
      if (w < 0) {
        sp.left = true;
        w = w == INT_MIN ? INT_MAX : -w;
      }
      sp.width = w;
    } else {
      sp.width = read_number(f);
    }
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        ++f;
        int p = va_arg(ap, int);
        sp.prec = p < 0 ? -1 : p;
      } else {
        sp.prec = read_number(f);
      }
      sp.prec = std::min(sp.prec, max_prec);
    }
    char size = 0;  // h, l (also ll) or z
    // The last letter wins, so "ll" ends up as 'l'.
    for (; *f == 'h' || *f == 'l' || *f == 'z'; ++f) size = *f;

    char conv = *f;
    switch (conv) {
      case 'd':
      case 'i': {
        std::int64_t v = size == 'h'   ? static_cast<short>(va_arg(ap, int))
                         : size == 'l' ? va_arg(ap, long)
                         : size == 'z' ? va_arg(ap, std::int64_t)
                                       : va_arg(ap, int);
        // Negating in unsigned arithmetic gives the most negative 64-bit value its proper
        // magnitude, 2^63.
        std::uint64_t mag =
            v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        out.emit(text, integer_text(text, mag, v < 0, conv, sp), sp);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        std::uint64_t v = size == 'h'   ? static_cast<unsigned short>(va_arg(ap, unsigned))
                          : size == 'l' ? va_arg(ap, unsigned long)
                          : size == 'z' ? va_arg(ap, std::uint64_t)
                                        : va_arg(ap, unsigned);
        out.emit(text, integer_text(text, v, false, conv, sp), sp);
        break;
      }
      case 'c': {
        // The length is set to 1 by hand, so a zero character is written like any other.
        text[0] = static_cast<char>(va_arg(ap, int));
        conv_text t;
        t.len = 1;
        t.zero_fill = false;
        out.emit(text, t, sp);
        break;
      }
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        double x = va_arg(ap, double);
        out.emit(text, float_text(text, x, conv, sp), sp);
        break;
      }
      case 's':
        emit_string(out, va_arg(ap, const char*), sp);
        break;
      case 'p': {
        // The 0x is written here for null pointers too, which integer_text would leave bare;
        // clearing alt prevents a second one. The digits start at text + 2, and prefix 2 puts zero
        // fill after the 0x.
        fmt_spec hex = sp;
        hex.alt = false;
        text[0] = '0';
        text[1] = 'x';
        conv_text t = integer_text(text + 2, reinterpret_cast<std::uintptr_t>(va_arg(ap, void*)),
                                   false, 'x', hex);
        t.len += 2;
        t.prefix = 2;
        out.emit(text, t, sp);
        break;
      }
      case 'n': {
        // The count covers all text put so far, including what did not fit a bounded buffer. A
        // null pointer still uses up its argument but stores nothing.
        long long count = static_cast<long long>(out.total());
        if (size == 'h') {
          if (short* q = va_arg(ap, short*)) *q = static_cast<short>(count);
        } else if (size == 'l') {
          if (long* q = va_arg(ap, long*)) *q = static_cast<long>(count);
        } else if (size == 'z') {
          if (std::int64_t* q = va_arg(ap, std::int64_t*)) *q = count;
        } else {
          if (int* q = va_arg(ap, int*)) *q = static_cast<int>(count);
        }
        break;
      }
      case '%':
        out.put("%", 1);
        break;
      default:
        // Not a conversion: copy what was consumed; the character itself is
        // ordinary text for the next round.
        out.put(pct, f - pct);
        // Skipping the ++f below matters at the end of the format: for "100%" f rests on the
        // terminating zero, and one step more would leave the string.
        continue;
    }
    ++f;
  }
}

}  // namespace

int fmt_vfprint(std::FILE* f, const char* fmt, std::va_list ap) {
  sink out(f);
  format(out, fmt, ap);
  return out.finish();
}

int fmt_vsprint(char* buf, const char* fmt, std::va_list ap) {
  // No limit applies: the caller's buffer must hold the whole text and its terminating zero.
  sink out(buf, SIZE_MAX);
  format(out, fmt, ap);
  return out.finish();
}

int fmt_vsnprint(char* buf, std::size_t size, const char* fmt, std::va_list ap) {
  // One byte is held back for the terminator. With size 4, "abcdef" stores "abc" and returns 6, so
  // a result of size or more means the text was cut.
  sink out(size ? buf : nullptr, size ? size - 1 : 0);
  format(out, fmt, ap);
  return out.finish();
}

int fmt_print(const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = fmt_vfprint(stdout, fmt, ap);
  va_end(ap);
  return n;
}

int fmt_fprint(std::FILE* f, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = fmt_vfprint(f, fmt, ap);
  va_end(ap);
  return n;
}

int fmt_sprint(char* buf, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = fmt_vsprint(buf, fmt, ap);
  va_end(ap);
  return n;
}

int fmt_snprint(char* buf, std::size_t size, const char* fmt, ...) {
  std::va_list ap;
  va_start(ap, fmt);
  int n = fmt_vsnprint(buf, size, fmt, ap);
  va_end(ap);
  return n;
}
