// Small problem files in the text encoding, read the way the driver reads
// them: header, driver-supplied arrays, then fg_read with its post-read
// adjustments.
#pragma once
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/output/suffix.h"

// Suffixes declared before each read (none by default).
extern std::vector<suf_decl> nl_suffixes;

struct nl_dims {
  int n = 2, m = 0, no = 1, eqn = 0, lcon = 0;
  int nlc = 0, nlo = 0;              // nonlinear constraints, objectives
  int nlvc = 0, nlvo = 0, nlvb = 0;  // variables nonlinear in constraints, objectives, both
  int lin_bin = 0, lin_int = 0, nl_int_both = 0, nl_int_con = 0, nl_int_obj = 0;
  int cexp_both = 0, cexp_con = 0, cexp_obj = 0, cexp1_con = 0, cexp1_obj = 0;
  int row_name_len = 0, col_name_len = 0;  // longest names of the .row and .col files
  int flags = 0x401000;                    // reader flags
};

// Prefix items written on one line, "o2 v0 n3", as the file's item lines.
std::string ex(const std::string& items);

// The problem file: the header for d, then body (segments). The Jacobian and
// gradient counts come from the "J" and "G" segments, and with constraints
// the column starts ("k") are made from the "J" segments and put before the
// first of them.
std::string nl_text(const nl_dims& d, const std::string& body);
// That file in a fresh directory, read.
KEL* read_nl(const nl_dims& d, const std::string& body, std::string* stub = nullptr);

// Reads stub.nl (or the stub itself when it ends in .nl) that way.
KEL* read_stub(const std::string& stub, int flags = 0x401000);

// Bounds of variable j and constraint i in the driver's layout.
double var_lo(const KEL* k, int j);
double var_up(const KEL* k, int j);
double con_lo(const KEL* k, int i);
double con_up(const KEL* k, int i);

// The objective's or a constraint's linear part as (variable, coefficient).
std::vector<std::pair<int, double>> cells(const grad_term* g);

std::string read_text(const std::string& path);
