// The public model library (when ../shared/corpus is there): every quadratic
// model extracts, and the extracted Hessian, linear part and constant give
// the values the expression code gives at sample points; general nonlinear
// models do not extract.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/transform/mqpcheckv.h"
#include "support/nl_fixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path corpus = fs::path(CORPUS_DIR) / "cute";

// Maps file name to class from the first two columns, skipping the title line. A missing list
// gives an empty map, which the model count at the end of the test turns into a failure.
std::map<std::string, std::string> classes() {
  std::map<std::string, std::string> c;
  std::ifstream in(corpus / "known.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string file, cls;
    std::getline(s, file, ',');
    std::getline(s, cls, ',');
    c[file] = cls;
  }
  return c;
}

// Sums every stored entry, so both triangles must be present: x0*x1 needs a 1 at (0,1) and at
// (1,0). A null form counts as zero.
double half_form(const qpform* f, const std::vector<double>& x) {
  double s = 0;
  for (int c = 0; f && c < f->ncol; ++c)
    for (auto p = f->colstart[c]; p < f->colstart[c + 1]; ++p)
      s += 0.5 * f->vals[p] * x[f->rows[p]] * x[f->cols[c]];
  return s;
}

// When a variable map exists, varno has to go through its inverse before it can index x.
double linear(const KEL* k, const grad_term* g, const std::vector<double>& x) {
  double s = 0;
  for (; g; g = g->next) s += g->coef * x[k->var_map ? k->var_map_inverse[g->varno] : g->varno];
  return s;
}

// Fixed points with coordinates between -2 and 2, so a failure repeats exactly.
std::vector<std::vector<double>> points(int n) {
  std::vector<std::vector<double>> p(3, std::vector<double>(n));
  for (int t = 0; t < 3; ++t)
    for (int j = 0; j < n; ++j) p[t][j] = std::sin(1.7 * j + 0.9 * t + 0.3) * 2;
  return p;
}

// The tolerance is absolute near zero and relative for large values: about 1e-3 when b is 1e6.
void expect_close(double a, double b) { EXPECT_NEAR(a, b, 1e-9 * (1 + std::fabs(b))); }

TEST(Corpus, QuadraticModelsExtractToTheirValues) {
  if (!fs::exists(corpus)) GTEST_SKIP() << corpus << " is absent";
  int models = 0;
  for (const auto& [file, cls] : classes()) {
    if (!fs::exists(corpus / file)) continue;
    SCOPED_TRACE(file);
    KEL* k = read_stub((corpus / file).string(), 0x401000 | 0x20000);
    const bool quadratic = cls != "NLP" && cls != "LP";
    const auto xs = points(k->var_count);
    qp_work* ws = nullptr;
    bool refused = false;
    for (int co = k->obj_count - 1; co >= -k->nl_con_count; --co) {
      if (co < 0 && k->con_count == 0) break;
      const int i = -1 - co;
      std::vector<double> before;
      int ne = 0;
      for (const auto& x : xs)
        before.push_back(co >= 0 ? k->e.objval(k, co, x.data(), &ne)
                                 : k->e.conival(k, i, x.data(), &ne));
      const double lo = co < 0 ? k->con_bounds[2 * i] : 0,
                   up = co < 0 ? k->con_bounds[2 * i + 1] : 0;
      qpform* f = nullptr;
      const std::int64_t r = mqpcheckv(co, &f, &ws);
      if (r < 0) {
        refused = true;
        continue;
      }
      EXPECT_EQ(ne, 0);
      // The constant went into the objective constant or the bounds.
      const double c =
          co >= 0 ? k->obj_constant[co]
                  : (std::isfinite(lo) ? lo - k->con_bounds[2 * i] : up - k->con_bounds[2 * i + 1]);
      for (std::size_t t = 0; t < xs.size(); ++t)
        expect_close(
            c + half_form(f, xs[t]) + linear(k, co >= 0 ? k->obj_grad[co] : k->con_grad[i], xs[t]),
            before[t]);
      std::free(f);
    }
    mqpcheckv_release(&ws);
    EXPECT_EQ(refused, cls == "NLP");
    models += quadratic;
  }
  EXPECT_GT(models, 10);
}

}  // namespace
