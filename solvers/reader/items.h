// Items of the problem file after its header: letters, integers, reals and
// strings, read the same way from the text and the binary encodings.
#pragma once
#include <cstdio>

#include "solvers/kel.h"

struct read_state {
  KEL* problem;
  std::FILE* file;
  void* parse;         // expression reader's state
  long line_no;
  int new_line;        // 1: next read starts a new line
  int eof_ok;          // 1: end of file here is the normal end
  char line_buf[80];   // element 0 holds the consumed letter
  adjust_fn int_adjust;
  adjust_fn real_adjust;
};

// Item readers chosen by the header letter and stored as KEL::read_items:
// text, binary with 4-byte integers, binary with 8-byte integers.
int read_items_text(read_state* rs, const char* fmt, ...);
int read_items_bin4(read_state* rs, const char* fmt, ...);
int read_items_bin8(read_state* rs, const char* fmt, ...);
