// Reads expression segments ("C", "L", "O", "V") of a small problem through
// the segment reader, in any encoding, and lists the code it produced.
#pragma once
#include <string>
#include <vector>

#include "support/child.h"
#include "reader/support/nl_convert.h"
#include "solvers/kel.h"

struct expr_dims {
  int n = 3, m = 2, no = 1, lcon = 0;
  int cexp_both = 0, cexp_con = 0, cexp_obj = 0, cexp1_con = 0, cexp1_obj = 0;
  bool derivs = false;                // want_derivs for constraints and objectives
  std::vector<func_rec*> funcs = {};  // declared by "F" segments before the body
};

// The problem file: a header with these dimensions, one "F" line per
// function, then `body` (on line 11 when there are no functions).
std::string expr_file(const expr_dims& d, const std::string& body);

// A fresh record read from that file, in the text encoding or the given
// binary form.
KEL* expr_load(const expr_dims& d, const std::string& body, const binary_form* form = nullptr);

// The same in a child process that must end; its exit code and messages,
// with the file named "expr.nl".
child_result expr_fail(const expr_dims& d, const std::string& body,
                       const binary_form* form = nullptr);

// The code from `code` to its return, one instruction per line: the words,
// with an 8-byte address as "@i" (the instruction it points to, counting
// lines from 0), a pointer to a derivative record as "d" (or "-"), doubles as
// numbers. Alignment words and continuations get lines of their own
// ("al 109", "cont 120" / "cont 121"), not followed by "@".
std::vector<std::string> expr_listing(const KEL* k, const int* code);
// The same joined with " | ".
std::string expr_list(const KEL* k, const int* code);

// Every record's code, the constant pool and the sizes, as text.
std::string expr_all(const KEL* k);
// Reading the file in every binary form gives what the text encoding gave.
void expect_same_in_binary(const expr_dims& d, const std::string& body);
// The message of the binary encodings for a text-encoding message: a bad
// line does not show the line.
std::string binary_message(const std::string& text_message);
