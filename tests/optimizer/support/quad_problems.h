// Small quadratic problems for the optimizer tests, loaded through the C
// calls with the load call their content asks for.
#pragma once
#include <string>
#include <vector>

#include "support/problems.h"

namespace testqp {

struct term {
  int i, j;
  double v;
};

struct qrow {
  int row;
  std::vector<term> terms;  // x'Qx: v on (i, j) and (j, i)
};

struct problem {
  testlp::dense d;         // linear part, bounds and column types
  std::vector<term> qobj;  // 1/2 x'Hx: v on (i, j) and (j, i)
  std::vector<qrow> qrows;
  std::string settype{};                 // '1' or '2' per special ordered set
  std::vector<std::vector<int>> sets{};  // members, weights 1, 2, ...
};

// An objective term (i, j, v) adds v x_i x_j, or v/2 x_i^2 when i = j; a row
// term adds 2 v x_i x_j, or v x_i^2.
int load(XPRSprob p, const problem& q);

}  // namespace testqp
