// The problem as a free-format MPS file: CoinUtils writes the linear part;
// the quadratic sections are our own, since it has no QCMATRIX and puts two
// QUADOBJ entries on a line, rounded to 15 digits. A maximisation becomes
// the minimisation of the negated objective, since glpsol reads no OBJSENSE
// section and CoinUtils negates on reading one. CoinUtils leaves out a
// column without entries (its bounds and integrality too): such columns
// are put back with a zero objective entry. Sets go in an SOS section,
// indicator rows in an INDICATORS section ("IF row column value").
#include <algorithm>
#include <map>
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

// Columns without a matrix or objective entry.
std::vector<char> empty_columns(const model& m) {
  std::vector<char> e(m.ncols, 1);
  for (int j = 0; j < m.ncols; ++j)
    if (m.obj[j] != 0 || m.start[j + 1] > m.start[j]) e[j] = 0;
  for (int j : m.add_col) e[j] = 0;
  return e;
}

std::string bound_lines(const model& m, int j) {
  std::string c = col_name(j), s;
  double lo = m.lb[j], up = m.ub[j];
  auto line = [&](const char* type, const std::string& v) {
    s += std::string(" ") + type + " BOUND " + c + (v.empty() ? "" : " " + v) + "\n";
  };
  if (lo == up) {
    line("FX", number(lo));
    return s;
  }
  if (lo == -kInf) line("MI", "");
  if (lo != 0 && lo != -kInf) line("LO", number(lo));
  if (up != kInf) line("UP", number(up));
  if (up == kInf && m.coltype[j] != 'C') line("PL", "");
  return s;
}

// Each column without entries goes back in its place among the COLUMNS
// lines (one column's lines are together there, in column order), inside
// integer markers when it is integer; its bounds join the BOUNDS section.
bool put_back_columns(const model& m, std::string& text) {
  std::vector<char> empty = empty_columns(m);
  if (std::find(empty.begin(), empty.end(), 1) == empty.end()) return true;
  std::size_t cols_at = text.find("\nCOLUMNS\n"), obj_at = text.find("\n N ");
  if (cols_at == std::string::npos || obj_at == std::string::npos) return false;
  std::size_t name_at = text.find_first_not_of(' ', obj_at + 3);
  std::string objrow = text.substr(name_at, text.find('\n', name_at) - name_at);
  std::size_t body = cols_at + 9, end = body;
  while (end < text.size() && text[end] == ' ') end = text.find('\n', end) + 1;
  std::map<std::string, std::string> lines;  // column name -> its lines
  for (std::size_t at = body; at < end;) {
    std::size_t nl = text.find('\n', at);
    std::string l = text.substr(at, nl + 1 - at);
    std::size_t b = l.find_first_not_of(' ');
    lines[l.substr(b, l.find(' ', b) - b)] += l;
    at = nl + 1;
  }
  std::string columns, bounds;
  int marker = 0;
  for (int j = 0; j < m.ncols; ++j) {
    if (!empty[j]) {
      columns += lines[col_name(j)];
      continue;
    }
    bool integer = m.coltype[j] != 'C';
    std::string tag = "MARKER" + std::to_string(marker++);
    if (integer) columns += "    " + tag + " 'MARKER' 'INTORG'\n";
    columns += "    " + col_name(j) + " " + objrow + " 0\n";
    if (integer) columns += "    " + tag + " 'MARKER' 'INTEND'\n";
    bounds += bound_lines(m, j);
  }
  text.replace(body, end - body, columns);
  if (bounds.empty()) return true;
  std::size_t bounds_at = text.find("\nBOUNDS\n");
  if (bounds_at == std::string::npos) {
    std::size_t end_at = text.rfind("\nENDATA");
    if (end_at == std::string::npos) return false;
    text.insert(end_at + 1, "BOUNDS\n" + bounds);
  } else {
    std::size_t after = bounds_at + 8;
    while (after < text.size() && text[after] == ' ') after = text.find('\n', after) + 1;
    text.insert(after, bounds);
  }
  return true;
}

std::string set_section(const model& m) {
  if (m.settype.empty()) return "";
  std::string s = "SOS\n";
  for (std::size_t k = 0; k < m.settype.size(); ++k) {
    s += std::string(" S") + m.settype[k] + " SOS s" + std::to_string(k + 1) + " 1\n";
    for (std::int64_t t = m.setstart[k]; t < m.setstart[k + 1]; ++t)
      s += "    " + col_name(m.setind[t]) + " " + number(m.setref[t]) + "\n";
  }
  return s;
}

std::string indicator_section(const model& m) {
  if (m.ind_row.empty()) return "";
  std::string s = "INDICATORS\n";
  for (std::size_t k = 0; k < m.ind_row.size(); ++k)
    s += " IF " + row_name(m.ind_row[k]) + " " + col_name(m.ind_col[k]) +
         (m.ind_comp[k] == 1 ? " 1" : " 0") + "\n";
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
  if (!put_back_columns(m, text)) return fail(p, cannot);
  std::string quadratic = quadratic_sections(m) + set_section(m) + indicator_section(m);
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
