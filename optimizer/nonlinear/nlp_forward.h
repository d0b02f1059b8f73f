// The evaluation calls that Ipopt's and Bonmin's problem classes share, in
// one place: both hand them to the nlp_model.
#pragma once
#include "IpTNLP.hpp"
#include "optimizer/nlp_model.h"

namespace opt {

constexpr double kNlpInf = 1e20;  // beyond the engines' 1e19: no bound

// Base supplies the solver interface and must be default-constructible. finalize_solution is not
// defined here, so a derived class has to store the result itself.
template <class Base>
class nlp_forward : public Base {
 public:
  using Index = Ipopt::Index;
  using Number = Ipopt::Number;
  // Only a reference is kept, so the nlp_model must outlive this object.
  explicit nlp_forward(const nlp_model& nlp) : nlp_(nlp) {}

  bool get_nlp_info(Index& n, Index& m, Index& nnz_jac, Index& nnz_h,
                    Ipopt::TNLP::IndexStyleEnum& style) override {
    n = nlp_.n();
    m = nlp_.m();
    nnz_jac = nlp_.jac_nonzeros();
    nnz_h = nlp_.hess_nonzeros();
    // Row and column indices in the Jacobian and Hessian structures count from 0.
    style = Ipopt::TNLP::C_STYLE;
    return true;
  }
  bool get_bounds_info(Index, Number* xl, Number* xu, Index, Number* gl, Number* gu) override {
    nlp_.bounds(xl, xu, gl, gu, kNlpInf);
    return true;
  }
  bool get_starting_point(Index, bool init_x, Number* x, bool, Number*, Number*, Index, bool,
                          Number*) override {
    // Only x is filled; the multiplier arrays stay untouched, so this start does not serve a warm
    // start that asks for them.
    if (init_x) nlp_.start(x);
    return true;
  }
  bool eval_f(Index, const Number* x, bool, Number& f) override {
    f = nlp_.f(x);
    return true;
  }
  bool eval_grad_f(Index, const Number* x, bool, Number* g) override {
    nlp_.grad_f(x, g);
    return true;
  }
  bool eval_g(Index, const Number* x, bool, Index, Number* g) override {
    nlp_.g(x, g);
    return true;
  }
  bool eval_jac_g(Index, const Number* x, bool, Index, Index, Index* irow, Index* jcol,
                  Number* vals) override {
    // Ipopt first calls with vals null to get the positions, then with vals set and irow and jcol
    // null. Values must therefore follow the order of the structure.
    if (vals)
      nlp_.jac_values(x, vals);
    else
      nlp_.jac_structure(irow, jcol);
    return true;
  }
  bool eval_h(Index, const Number*, bool, Number obj_factor, Index, const Number* lambda, bool,
              Index, Index* irow, Index* jcol, Number* vals) override {
    // The point is not passed on: these second derivatives depend on obj_factor and lambda alone,
    // as quadratic functions have constant curvature.
    if (vals)
      nlp_.hess_values(obj_factor, lambda, vals);
    else
      nlp_.hess_structure(irow, jcol);
    return true;
  }

 protected:
  const nlp_model& nlp_;
};

}  // namespace opt
