// Small problems for the optimizer tests, loaded through the C calls.
#pragma once
#include <string>
#include <vector>

#include "xprs.h"

namespace testlp {

// A dense little problem: rows of A, row types N/G/L/E/R, optional column types.
struct dense {
  std::vector<double> obj;
  std::vector<std::vector<double>> rows;
  std::string rowtype;
  std::vector<double> rhs, range;
  std::vector<double> lb, ub;  // empty: 0 and +infinity
  std::string coltype;         // empty: all continuous; else C/I/B per column
};

// The dense problem in the load calls' column-wise form, with default bounds
// and ranges filled in, and its integer columns.
struct columns {
  std::vector<XPRSint64> start;
  std::vector<int> rowind;
  std::vector<double> val, lb, ub, range;
  std::vector<char> coltype;
  std::vector<int> entind;
};
columns column_form(const dense& d);

int load(XPRSprob p, const dense& d);

// An MPS file read with CoinUtils and loaded as a MIP when it has integers.
// Returns -1 when the file cannot be read.
int load_mps(XPRSprob p, const std::string& path);

std::string sample(const char* name);  // path of a shipped sample, "" if absent

// A problem created after XPRSinit, freed with the library at scope end.
struct session {
  XPRSprob p = nullptr;
  session();
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;
};

std::string last_error(XPRSprob p);
int iattr(XPRSprob p, int a);
double dattr(XPRSprob p, int a);

}  // namespace testlp

namespace testlp {

// Deterministic pseudo-random problems that take a search of many nodes.
// A multi-dimensional knapsack (maximise), and an equality "market split"
// whose feasible points are rare.
dense knapsack(int n, int m, unsigned seed);
dense market_split(int n, int m, unsigned seed);

}  // namespace testlp
