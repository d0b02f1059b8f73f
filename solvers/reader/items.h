// Items of the problem file after its header: letters, integers, reals and
// strings, read the same way from the text and the binary encodings.
#pragma once
#include <cstddef>
#include <cstdio>

#include "solvers/kel.h"

struct read_state {
  KEL* problem;
  std::FILE* file;
  void* parse;  // expression reader's state
  long line_no;
  int new_line;       // 1: next read starts a new line
  int eof_ok;         // 1: end of file here is the normal end
  char line_buf[80];  // element 0 holds the consumed letter
  adjust_fn int_adjust;
  adjust_fn real_adjust;
};

// A fresh reading state for the lines after the header: line_no 10, adjust
// routines copied from the record, eof_ok clear.
void read_state_init(read_state* rs, KEL* k, std::FILE* f);

// Item readers chosen by the header letter and stored as KEL::read_items:
// text, binary with 4-byte integers, binary with 8-byte integers.
// Directives: "%d" int, "%hd" (or "%h") 16-bit int, "%ld" 32-bit int, "%lf"
// double, "%Ns" a string into char[N]. They return the number of conversions
// made and stop at the first that fails; an unknown directive is fatal
// ("bad format"). A format without directives converts nothing; the text
// reader still consumes the line.
int read_items_text(read_state* rs, const char* fmt, ...);
int read_items_bin4(read_state* rs, const char* fmt, ...);
int read_items_bin8(read_state* rs, const char* fmt, ...);

// One byte of the file without stdio locking: the reader owns its file.
inline int rd_getc(std::FILE* f) {
#if defined(_WIN32)
  return _getc_nolock(f);
#else
  return getc_unlocked(f);
#endif
}

// End of file where a letter is due: EOF where rs->eof_ok is set, otherwise
// fatal ("Premature end of file").
int letter_at_end(read_state* rs);

// Letter of the next line, read as one byte in both encodings after counting
// the line. End of file gives EOF where rs->eof_ok is set and is a premature
// end otherwise.
inline int read_letter(read_state* rs) {
  ++rs->line_no;
  rs->new_line = 0;
  const int c = rd_getc(rs->file);
  if (c == EOF) return letter_at_end(rs);
  rs->line_buf[0] = static_cast<char>(c);
  rs->line_buf[1] = 0;
  return c;
}
