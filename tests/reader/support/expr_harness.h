// Reads expression segments ("C", "L", "O", "V") of a small problem through
// the expression reader, and lists the code it produced.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "solvers/kel.h"

struct expr_dims {
  int n = 3, m = 2, no = 1, lcon = 0;
  int cexp_both = 0, cexp_con = 0, cexp_obj = 0, cexp1_con = 0, cexp1_obj = 0;
  bool derivs = false;            // want_derivs for constraints and objectives
  std::vector<func_rec*> funcs = {};  // the function table
};

// A fresh record with these dimensions, the segments of `body` read (text
// encoding, first segment on line 11), and the end of reading done.
KEL* expr_load(const expr_dims& d, const std::string& body);

struct expr_failure {
  int code;
  std::string output;
};
// The same in a child process that must end; its exit code and messages.
expr_failure expr_fail(const expr_dims& d, const std::string& body);
// Runs body in a child process; its exit code (0 when body returns) and
// what it printed.
expr_failure expr_child(const std::function<void()>& body);

// The code from `code` to its return, one instruction per line: the words,
// with an 8-byte address as "@i" (the instruction it points to, counting
// lines from 0), a pointer to a derivative record as "d" (or "-"), doubles as
// numbers. Alignment words and continuations get lines of their own
// ("al 109", "cont 120" / "cont 121"), not followed by "@".
std::vector<std::string> expr_listing(const KEL* k, const int* code);
// The same joined with " | ".
std::string expr_list(const KEL* k, const int* code);
