// A quadratic problem as the smooth nonlinear program the interior-point
// engines see: minimize sense * (c'x + 1/2 x'Hx) over the rows that are not
// free, each a'x + x'Qx within its bounds. Ipopt's and Bonmin's problem
// classes both evaluate through this one.
#pragma once
#include <vector>

#include "optimizer/problem.h"
#include "optimizer/quad_check.h"

namespace opt {

struct triplet {
  int i, j;
  double v;
};

class nlp_model {
 public:
  nlp_model(const model& m, const quad_rows_info& rows, const std::vector<double>& start_x);

  int n() const { return m_.ncols; }
  int m() const { return static_cast<int>(rows_.size()); }
  int jac_nonzeros() const { return static_cast<int>(jcol_.size()); }
  int hess_nonzeros() const { return static_cast<int>(hrow_.size()); }
  bool row_is_quadratic(int k) const { return qform_[k] >= 0; }
  bool column_is_nonlinear(int j) const { return nonlinear_col_[j] != 0; }

  void bounds(double* xl, double* xu, double* gl, double* gu, double inf) const;
  void start(double* x) const;
  double f(const double* x) const;  // in the minimized sense
  void grad_f(const double* x, double* g) const;
  void g(const double* x, double* out) const;
  void jac_structure(int* irow, int* jcol) const;
  void jac_values(const double* x, double* vals) const;
  void hess_structure(int* irow, int* jcol) const;
  void hess_values(double obj_factor, const double* lambda, double* vals) const;

  // Objective and row activities of the original problem at x.
  double objective(const double* x) const;
  std::vector<double> activities(const double* x) const;
  // Within bounds and rows up to tol, relative to the size of each bound.
  bool feasible(const double* x, double tol) const;
  // Puts x, slacks, LP-convention duals and reduced costs in r from the
  // engine's multipliers (lambda may be null: duals then are zero).
  void solution(const double* x, const double* lambda, results& r) const;

 private:
  void quad_gradient(int k, const double* x, std::vector<double>& grad) const;

  const model& m_;
  const quad_rows_info& info_;
  std::vector<int> rows_;                     // model row of each constraint
  std::vector<int> qform_;                    // form of each constraint, or -1
  std::vector<std::vector<triplet>> qterms_;  // per form: lower triangle
  std::vector<triplet> hterms_;               // objective, lower triangle
  // Jacobian, constraint by constraint: columns and linear coefficients.
  std::vector<int> jstart_, jcol_;
  std::vector<double> jlin_;
  // Hessian of the Lagrangian: union of the patterns; slots of each term.
  std::vector<int> hrow_, hcol_;
  std::vector<int> hslot_obj_;
  std::vector<std::vector<int>> hslot_form_;
  std::vector<char> nonlinear_col_;
  std::vector<double> x0_;
  double sense_;
};

}  // namespace opt
