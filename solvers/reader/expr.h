// Expression code read from the problem file: the interface between the
// segment reader and the expression reader. The record layouts below belong
// to the expression reader and may grow.
#pragma once
#include "solvers/kel.h"
#include "solvers/reader/items.h"

struct expr_rec {
  int* code;        // instructions (32-bit words)
  int result_slot;  // value slot of the result
  double constant;  // value when the expression is a single constant
  int is_constant;
};

struct defvar_rec {
  int* code;
  int slot;
};

struct defvar1_rec {
  int* code;
  int slot;
};

// Set up the parse state (constant pool with 0 and 1 entered first, code
// area, value slots) for rs->problem; called once before the segments.
void expr_setup(read_state* rs);
// Expression that follows a "C", "L" or "O" line (the line's items read).
void expr_read_con(read_state* rs, int i);
void expr_read_lcon(read_state* rs, int i);
void expr_read_obj(read_state* rs, int i);
// "V" segment: defined variable k with n linear terms (lines still unread)
// and its expression.
void expr_read_defvar(read_state* rs, int k, int n, int owner);
// End of file: copy shared defined-variable code, build the lists, store the
// sizes, release the constant hash and copy the pool into `constants`.
void expr_finish(read_state* rs);
