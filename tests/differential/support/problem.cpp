/*
 * Evaluates a densely stored problem at a point and converts problem classes to and from their
 * names. Sums run in long double and are rounded to double once, at the return. An empty quadratic
 * part stands for a linear function and is skipped.
 */
#include "problem.h"

const char* class_name(problem_class c) {
  switch (c) {
    case problem_class::lp:
      return "lp";
    case problem_class::milp:
      return "milp";
    case problem_class::qp:
      return "qp";
    case problem_class::qcp:
      return "qcp";
    case problem_class::miqp:
      return "miqp";
    case problem_class::structured:
      return "structured";
  }
  return "?";
}

// On an unknown name c keeps its old value. A new class needs an entry in this list as well as in
// class_name.
bool parse_class(const std::string& s, problem_class& c) {
  for (problem_class k : {problem_class::lp, problem_class::milp, problem_class::qp,
                          problem_class::qcp, problem_class::miqp, problem_class::structured})
    if (s == class_name(k)) {
      c = k;
      return true;
    }
  return false;
}

bool problem::quadratic_rows() const {
  for (const dense& d : q)
    if (!d.empty()) return true;
  return false;
}

bool problem::has_integers() const {
  for (char k : integer)
    if (k) return true;
  return false;
}

namespace {
// The full matrix is read, so an off-diagonal pair counts twice before the halving: {{2,1},{1,0}}
// at (1,3) sums 2+3+3 = 8 and gives 4.
long double quad(const dense& h, const std::vector<double>& x) {
  long double s = 0;
  for (std::size_t i = 0; i < h.size(); ++i)
    for (std::size_t j = 0; j < h.size(); ++j) s += (long double)h[i][j] * x[i] * x[j];
  return s / 2;
}
}  // namespace

double problem::objective(const std::vector<double>& x) const {
  long double s = c0;
  for (int j = 0; j < n; ++j) s += (long double)c[j] * x[j];
  if (!h.empty()) s += quad(h, x);
  return double(s);
}

double problem::activity(int i, const std::vector<double>& x) const {
  long double s = 0;
  for (int j = 0; j < n; ++j) s += (long double)a[i][j] * x[j];
  if (!q[i].empty()) s += quad(q[i], x);
  return double(s);
}
