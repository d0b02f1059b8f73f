// Quadratic extraction of objectives and constraints read from small problem
// files: the Hessian, the linear part and constant moved into the problem
// record, and the refusals.
#include "solvers/transform/mqpcheckv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "solvers/reader/expr.h"
#include "support/nl_fixture.h"

namespace {

struct hessian {
  std::vector<int> cols;
  std::vector<std::uint64_t> colstart;
  std::vector<int> rows;
  std::vector<double> vals;
  bool operator==(const hessian&) const = default;
};

void PrintTo(const hessian& h, std::ostream* os) {
  auto list = [os](const char* name, const auto& v) {
    *os << name << " [";
    for (auto x : v) *os << ' ' << x;
    *os << " ] ";
  };
  list("cols", h.cols);
  list("colstart", h.colstart);
  list("rows", h.rows);
  list("vals", h.vals);
}

hessian of(const qpform* f) {
  if (!f) return {};
  return {{f->cols, f->cols + f->ncol},
          {f->colstart, f->colstart + f->ncol + 1},
          {f->rows, f->rows + f->nnz},
          {f->vals, f->vals + f->nnz}};
}

// Objective 0 over x, y, z (variables 0, 1, 2), all free, every variable in
// its linear part with coefficient 0.
KEL* objective(const std::string& items, const std::string& extra = "", nl_dims d = {}) {
  d.n = 3;
  d.nlo = 1;
  d.nlvo = 3;
  return read_nl(d, extra + "O0 0\n" + ex(items) + "b\n3\n3\n3\nG0 3\n0 0\n1 0\n2 0\n");
}

struct objective_case {
  const char* what;
  const char* items;
  std::int64_t result;
  hessian h;
  std::vector<double> lin;  // x, y, z after the destructive call
  double constant;
};

const objective_case objective_cases[] = {
    {"x^2 + 2xy + 3y^2 + 4x + 5",
     "o54 5 o5 v0 n2 o2 n2 o2 v0 v1 o2 n3 o5 v1 n2 o2 n4 v0 n5",
     4,
     {{0, 1}, {0, 2, 4}, {0, 1, 0, 1}, {2, 2, 2, 6}},
     {4, 0, 0},
     5},
    {"(x + 1)^2", "o5 o0 v0 n1 n2", 1, {{0}, {0, 1}, {0}, {2}}, {2, 0, 0}, 1},
    {"x y - y x", "o1 o2 v0 v1 o2 v1 v0", 0, {}, {0, 0, 0}, 0},
    {"(2 + x)(3 + y)",
     "o2 o0 n2 v0 o0 n3 v1",
     2,
     {{0, 1}, {0, 1, 2}, {1, 0}, {1, 1}},
     {3, 2, 0},
     6},
    {"2 (x + y)^2: scaling a square",
     "o2 n2 o5 o0 v0 v1 n2",
     4,
     {{0, 1}, {0, 2, 4}, {0, 1, 0, 1}, {4, 4, 4, 4}},
     {0, 0, 0},
     0},
    {"(x + y)(x - y)",
     "o2 o0 v0 v1 o1 v0 v1",
     2,
     {{0, 1}, {0, 1, 2}, {0, 1}, {2, -2}},
     {0, 0, 0},
     0},
    {"-(x z) / 2 + 3",
     "o0 o3 o16 o2 v0 v2 n2 n3",
     2,
     {{0, 2}, {0, 1, 2}, {2, 0}, {-0.5, -0.5}},
     {0, 0, 0},
     3},
    {"x + y + z^2 - 7 (sum list)",
     "o54 4 v0 v1 o5 v2 n2 n-7",
     1,
     {{2}, {0, 1}, {2}, {2}},
     {1, 1, 0},
     -7},
    {"0 x y: the product cancels", "o2 n0 o2 v0 v1", 0, {}, {0, 0, 0}, 0},
    {"(x - x + 2) y: a constant side", "o2 o0 o1 v0 v0 n2 v1", 0, {}, {0, 2, 0}, 0},
    {"(z + x)(y + x): rows sorted, mirrors",
     "o2 o0 v2 v0 o0 v1 v0",
     7,
     {{0, 1, 2}, {0, 3, 5, 7}, {0, 1, 2, 0, 2, 0, 1}, {2, 1, 1, 1, 1, 1, 1}},
     {0, 0, 0},
     0},
    {"x / 0", "o3 v0 n0", -1, {}, {0, 0, 0}, 0},
    {"x^3", "o5 v0 n3", -1, {}, {0, 0, 0}, 0},
    {"sin x", "o41 v0", -1, {}, {0, 0, 0}, 0},
    {"x y z", "o2 o2 v0 v1 v2", -1, {}, {0, 0, 0}, 0},
    {"(x y)(x y)", "o2 o2 v0 v1 o2 v0 v1", -1, {}, {0, 0, 0}, 0},
    {"x / y", "o3 v0 v1", -1, {}, {0, 0, 0}, 0},
    {"(x^2)^2", "o5 o5 v0 n2 n2", -1, {}, {0, 0, 0}, 0},
    {"x^2 / (y - y)", "o3 o5 v0 n2 o1 v1 v1", -1, {}, {0, 0, 0}, 0},
};

TEST(Mqpcheckv, ObjectiveForms) {
  for (const objective_case& c : objective_cases) {
    SCOPED_TRACE(c.what);
    KEL* k = objective(c.items);
    qp_work* ws = nullptr;
    EXPECT_EQ(mqpcheckv(0, nullptr, &ws), c.result);
    qpform* f = reinterpret_cast<qpform*>(1);
    EXPECT_EQ(mqpcheckv(0, &f, &ws), c.result);
    EXPECT_EQ(of(f), c.h);
    EXPECT_EQ(f != nullptr, c.result > 0);
    std::free(f);
    std::vector<double> lin;
    for (auto [v, a] : cells(k->obj_grad[0])) lin.push_back(a);
    EXPECT_EQ(lin, c.lin);
    if (c.result >= 0) {
      EXPECT_EQ(k->obj_constant[0], c.constant);
      EXPECT_EQ(mqpcheckv(0, &f, &ws), 0) << "the row is linear now";
      EXPECT_EQ(f, nullptr);
    }
    mqpcheckv_release(&ws);
    EXPECT_EQ(ws, nullptr);
  }
}

TEST(Mqpcheckv, CodeContinuedInAnotherBlock) {
  // 6000 products x y fill more than one code block of 16384 words.
  std::string items = "o54 6000";
  for (int i = 0; i < 6000; ++i) items += " o2 v0 v1";
  objective(items);
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 2);
  EXPECT_EQ(of(f), (hessian{{0, 1}, {0, 1, 2}, {1, 0}, {6000, 6000}}));
  std::free(f);
  mqpcheckv_release(&ws);
}

TEST(Mqpcheckv, RefusedRowChangesNothing) {
  KEL* k = objective("o0 o2 n4 v0 o2 o2 v0 v1 v2");
  int* code = k->obj_expr[0].code;
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), -1);
  EXPECT_EQ(k->obj_expr[0].code, code);
  EXPECT_EQ(cells(k->obj_grad[0]), (std::vector<std::pair<int, double>>{{0, 0}, {1, 0}, {2, 0}}));
  mqpcheckv_release(&ws);
}

TEST(Mqpcheckv, ConstantExpressionIsLeftAlone) {
  KEL* k = objective("n7");
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 0);
  EXPECT_EQ(k->obj_constant[0], 7);
  EXPECT_EQ(ws, nullptr) << "no workspace needed";
}

TEST(Mqpcheckv, OutOfRange) {
  KEL* k = objective("o5 v0 n2");
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(k->obj_count, &f, &ws), -3);
  EXPECT_EQ(mqpcheckv(-k->con_count - 1, &f, &ws), -3);
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 1);
  std::free(f);
  mqpcheckv_release(&ws);
}

// x^2 + 3 <= 10 and 1 <= x y + 2 x + 4, y free; x and y in each row's linear
// part with coefficient 0 (the first also 1 * y).
KEL* constraints() {
  nl_dims d;
  d.n = 2, d.m = 2, d.nlc = 2, d.nlvc = 2, d.no = 0;
  return read_nl(d, "C0\n" + ex("o0 o5 v0 n2 n3") + "C1\n" + ex("o0 o0 o2 v0 v1 o2 n2 v0 n4") +
                        "r\n1 10\n2 1\nb\n3\n3\nJ0 2\n0 0\n1 1\nJ1 2\n0 0\n1 0\n");
}

// The driver's lists for the quadratic rows: per row, its matrix entries.
void build_con_grad(KEL* k) {
  k->con_grad = static_cast<grad_term**>(std::calloc(k->con_count, sizeof(grad_term*)));
  for (int j = k->var_count - 1; j >= 0; --j)
    for (auto p = k->jac_col_starts[j]; p < k->jac_col_starts[j + 1]; ++p) {
      auto* g = new grad_term{k->jac_values[p], nullptr, j};
      g->next = k->con_grad[k->jac_rows[p]];
      k->con_grad[k->jac_rows[p]] = g;
    }
}

TEST(Mqpcheckv, ConstraintBoundsAndLinearPart) {
  KEL* k = constraints();
  build_con_grad(k);
  qp_work* ws = nullptr;
  EXPECT_EQ(mqpcheckv(-1, nullptr, &ws), 1);
  EXPECT_EQ(mqpcheckv(-2, nullptr, &ws), 2);
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(-1, &f, &ws), 1);
  EXPECT_EQ(of(f), (hessian{{0}, {0, 1}, {0}, {2}}));
  std::free(f);
  EXPECT_EQ(con_up(k, 0), 7);
  EXPECT_EQ(con_lo(k, 0), -HUGE_VAL);
  EXPECT_EQ(cells(k->con_grad[0]), (std::vector<std::pair<int, double>>{{0, 0}, {1, 1}}));

  EXPECT_EQ(mqpcheckv(-2, &f, &ws), 2);
  EXPECT_EQ(of(f), (hessian{{0, 1}, {0, 1, 2}, {1, 0}, {1, 1}}));
  std::free(f);
  EXPECT_EQ(con_lo(k, 1), -3);
  EXPECT_EQ(con_up(k, 1), HUGE_VAL);
  EXPECT_EQ(cells(k->con_grad[1]), (std::vector<std::pair<int, double>>{{0, 2}, {1, 0}}));
  EXPECT_EQ(mqpcheckv(-2, nullptr, &ws), 0);
  mqpcheckv_release(&ws);
}

TEST(Mqpcheckv, LinearTermWithoutCellIsKept) {
  // y occurs linearly in the expression but the objective's linear part
  // lists only x: y gets a cell of its own.
  nl_dims d;
  d.n = 2, d.nlo = 1, d.nlvo = 2;
  KEL* k = read_nl(d, "O0 0\n" + ex("o0 o5 v0 n2 o2 n3 v1") + "b\n3\n3\nG0 1\n0 1\n");
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 1);
  std::free(f);
  EXPECT_EQ(cells(k->obj_grad[0]), (std::vector<std::pair<int, double>>{{0, 1}, {1, 3}}));
  mqpcheckv_release(&ws);
}

TEST(Mqpcheckv, ThroughDefinedVariables) {
  // Shared v3 = 2 x + x y (both group), single-use v4 = y^2 + 1 of the
  // objective: 3 v3 + v4 = 6 x + 3 x y + y^2 + 1.
  nl_dims d;
  d.cexp_both = 1;
  d.cexp1_obj = 1;
  KEL* k = objective("o0 o2 n3 v3 v4",
                     "V3 1 0\n0 2\n" + ex("o2 v0 v1") + "V4 0 0\n" + ex("o0 o5 v1 n2 n1"), d);
  qp_work* ws = nullptr;
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, nullptr, &ws), 3);
  EXPECT_EQ(mqpcheckv(0, &f, &ws), 3);
  EXPECT_EQ(of(f), (hessian{{0, 1}, {0, 1, 3}, {1, 0, 1}, {3, 3, 2}}));
  std::free(f);
  EXPECT_EQ(cells(k->obj_grad[0]), (std::vector<std::pair<int, double>>{{0, 6}, {1, 0}, {2, 0}}));
  EXPECT_EQ(k->obj_constant[0], 1);
  mqpcheckv_release(&ws);
}

TEST(Mqpcheckv, DivisionByZeroInDefinedVariable) {
  // v3 = x / 0 is in the shared group but the objective does not use it:
  // -2 on the call that prepares it; later calls find it prepared.
  nl_dims d;
  d.cexp_both = 1;
  KEL* k = objective("o5 v0 n2", "V3 0 0\n" + ex("o3 v0 n0"), d);
  qp_work* ws = nullptr;
  EXPECT_EQ(mqpcheckv(0, nullptr, &ws), -2);
  EXPECT_EQ(mqpcheckv(0, nullptr, &ws), 1);
  mqpcheckv_release(&ws);

  // An objective that uses it is not quadratic.
  k = objective("o0 v3 o5 v0 n2", "V3 0 0\n" + ex("o3 v0 n0"), d);
  qpform* f = nullptr;
  EXPECT_EQ(mqpcheckv(0, &f, &ws), -1);
  EXPECT_EQ(k->obj_constant[0], 0);
  mqpcheckv_release(&ws);
}

}  // namespace
