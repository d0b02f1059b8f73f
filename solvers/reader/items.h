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
