// A small random optimization problem held densely, as the harness's own
// record of what it wrote to the problem file and to the LP file.
#pragma once
#include <limits>
#include <string>
#include <vector>

inline constexpr double kInf = std::numeric_limits<double>::infinity();

enum class problem_class { lp, milp, qp, qcp, miqp, structured };

const char* class_name(problem_class c);
bool parse_class(const std::string& s, problem_class& c);

using dense = std::vector<std::vector<double>>;

// A special ordered set: members in reference order.
struct sos_set {
  int type = 1;
  std::vector<int> cols;
  std::vector<double> ref;
};
// a'x <= rhs ('L'), >= ('G') or = ('E').
struct lin_row {
  char sense = 'L';
  std::vector<double> a;
  double rhs = 0;
};
// A logical constraint on a binary: the rows `on` hold when it equals
// `when`, the rows `off` when it takes the other value.
struct logical {
  int bin = 0, when = 1;
  std::vector<lin_row> on, off;
};

struct problem {
  problem_class cls = problem_class::lp;
  int n = 0, m = 0;
  bool maximize = false;
  std::vector<double> c;  // objective: c0 + c'x + 1/2 x'Hx
  double c0 = 0;
  dense h;               // n x n, empty when the objective is linear
  dense a;               // m x n
  std::vector<dense> q;  // per row: empty, or n x n (body a'x + 1/2 x'Qx)
  std::vector<double> rlo, rup, lo, up;
  std::vector<char> integer;
  std::vector<sos_set> sets;
  std::vector<logical> logic;
  std::vector<char> lazy;  // per row, or empty: rows the search may check late
  // A point the generator made feasible (empty if none was planted).
  std::vector<double> planted;
  std::string shape;  // what the generator aimed at, for reports

  bool quadratic_rows() const;
  bool has_integers() const;
  double objective(const std::vector<double>& x) const;
  double activity(int i, const std::vector<double>& x) const;
};
