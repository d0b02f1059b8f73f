// The writers behind XPRSwriteprob and what they share: rows named R1..Rm,
// columns C1..Cn, numbers as the shortest text that reads back the same.
#pragma once
#include <string>

#include "optimizer/problem.h"

namespace opt {

std::string row_name(int i);
std::string col_name(int j);
std::string number(double v);

// Free-format MPS; a maximisation as the minimisation of the negation.
int write_mps(XPRSprob p, const char* file);
int write_lp(XPRSprob p, const char* file);

}  // namespace opt
