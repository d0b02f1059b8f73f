// The problem as a free-format MPS file: CoinUtils writes the linear part;
// the quadratic sections are our own, since it has no QCMATRIX and puts two
// QUADOBJ entries on a line, rounded to 15 digits. A maximisation becomes
// the minimisation of the negated objective, since glpsol reads no OBJSENSE
// section and CoinUtils negates on reading one.
#include <string>
#include <vector>

#include "CoinMpsIO.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/file_out.h"
#include "optimizer/quad_forms.h"
#include "optimizer/write_prob.h"

namespace opt {
namespace {

std::vector<std::string> names(std::string (*name)(int), int n) {
  std::vector<std::string> v(n);
  for (int i = 0; i < n; ++i) v[i] = name(i);
  return v;
}

std::vector<const char*> pointers(const std::vector<std::string>& v) {
  std::vector<const char*> p;
  for (const auto& s : v) p.push_back(s.c_str());
  return p;
}

std::vector<char> integrality(const model& m) {
  std::vector<char> v(m.ncols, 0);
  for (int j = 0; j < m.ncols; ++j) v[j] = m.coltype[j] != 'C';
  return v;
}

void entry(std::string& s, int a, int b, double v) {
  s += "    " + col_name(a) + " " + col_name(b) + " " + number(v) + "\n";
}

// QUADOBJ: one triangle of H, the objective being c'x + 1/2 x'Hx.
// QCMATRIX per row: the whole symmetric Q, the row being a'x + x'Qx.
std::string quadratic_sections(const model& m) {
  std::string s;
  sym_matrix h = objective_hessian(m);
  if (!h.empty()) s += "QUADOBJ\n";
  for (int j = 0; j < h.n; ++j)
    for (int k = h.start[j]; k < h.start[j + 1]; ++k) entry(s, j, h.row[k], m.sense * h.val[k]);
  for (const row_form& f : row_forms(m)) {
    if (f.q.empty()) continue;
    std::vector<std::vector<std::pair<int, double>>> full(f.q.n);
    for (int j = 0; j < f.q.n; ++j)
      for (int k = f.q.start[j]; k < f.q.start[j + 1]; ++k) {
        int i = f.q.row[k];
        full[j].push_back({i, f.q.val[k]});
        if (i != j)
          full[i].push_back({j, f.q.val[k]});  // columns come in order: each list stays sorted
      }
    s += "QCMATRIX   " + row_name(f.row) + "\n";
    for (int j = 0; j < f.q.n; ++j)
      for (auto [i, v] : full[j]) entry(s, j, i, v);
  }
  return s;
}

}  // namespace

int write_mps(XPRSprob p, const char* file) {
  const model& m = p->m;
  coin_arrays c = to_coin(m);
  if (m.sense < 0)
    for (double& v : c.obj) v = -v;
  std::vector<char> ints = integrality(m);
  std::vector<std::string> cols = names(col_name, m.ncols), rows = names(row_name, m.nrows);
  std::vector<const char*> cp = pointers(cols), rp = pointers(rows);
  CoinMpsIO mps;
  mps.messageHandler()->setLogLevel(0);
  mps.setMpsData(c.matrix, COIN_DBL_MAX, c.collb.data(), c.colub.data(), c.obj.data(), ints.data(),
                 c.rowlb.data(), c.rowub.data(), cp.data(), rp.data());
  mps.setProblemName(m.name.empty() ? "problem" : m.name.c_str());
  const std::string cannot = std::string("XPRSwriteprob: cannot write \"") + file + "\"";
  scratch_file tmp(".mps");
  if (!tmp.ok()) return fail(p, cannot + " (no scratch file)");
  std::string text;
  if (mps.writeMps(tmp.path(), 0, 1, 2) != 0 || !read_file(tmp.path(), text))
    return fail(p, cannot);
  std::string quadratic = quadratic_sections(m);
  if (m.sense < 0 || !quadratic.empty()) {
    std::size_t rows_at = text.find("\nROWS\n"), end_at = text.rfind("\nENDATA");
    if (rows_at == std::string::npos || end_at == std::string::npos) return fail(p, cannot);
    text.insert(end_at + 1, quadratic);
    if (m.sense < 0)
      text.insert(rows_at + 1,
                  "* maximisation, written as the minimisation of the negated objective\n");
  }
  if (!write_file(file, text)) return fail(p, cannot);
  return 0;
}

}  // namespace opt
