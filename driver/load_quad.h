// Quadratic parts of the load call: the objective's terms and the quadratic
// rows, extracted from the expression code, with their refusals.
#pragma once
#include <cstdint>
#include <vector>

struct KEL;
struct qp_work;
struct run_context;

struct quad_load {
  // objective terms: upper triangle of the Hessian, coefficients unchanged
  std::vector<int> obj1, obj2;
  std::vector<double> objv;
  // quadratic rows 0 .. nrows-1: upper-triangle terms at half the Hessian
  int nrows = 0;
  std::vector<int> qrows;
  std::vector<std::int64_t> qcount;
  std::vector<int> q1, q2;
  std::vector<double> qv;
  qp_work* ws = nullptr;

  std::int64_t nobj() const { return static_cast<std::int64_t>(objv.size()); }
};

// The objective k->obj_no when the problem has nonlinear objectives; nint is
// the integer count after relaxation. Sets ctx's quadratic fields.
void load_quad_objective(KEL* k, int nint, quad_load& q, run_context& ctx);
// The first nl_con_count rows; rebuilds the column-wise matrix with their
// linear parts and counts them in ctx.quad_count.
void load_quad_constraints(KEL* k, quad_load& q, run_context& ctx);
// Releases the extraction's workspace.
void load_quad_release(quad_load& q);
