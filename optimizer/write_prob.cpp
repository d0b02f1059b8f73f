// XPRSwriteprob: the problem as a free-format MPS file (CoinUtils' writer; a
// maximisation becomes the minimisation of the negated objective, since
// glpsol reads no OBJSENSE section and CoinUtils negates on reading one), or
// with flag "l" as an
// LP file of our own (CoinUtils' LP writer mishandles free rows and columns
// with only an upper bound). Rows are named R1..Rm, columns C1..Cn.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CoinMpsIO.hpp"
#include "optimizer/coin_model.h"
#include "optimizer/problem.h"

namespace opt {
namespace {

std::vector<std::string> names(char letter, int n) {
  std::vector<std::string> v(n);
  for (int i = 0; i < n; ++i) v[i] = letter + std::to_string(i + 1);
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

// Replaces the first occurrence of what by with in the file.
bool patch(const char* file, const std::string& what, const std::string& with) {
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  auto at = text.find(what);
  if (at == std::string::npos) return false;
  text.replace(at, what.size(), with);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

int write_mps(XPRSprob p, const char* file) {
  const model& m = p->m;
  coin_arrays c = to_coin(m);
  if (m.sense < 0)
    for (double& v : c.obj) v = -v;
  std::vector<char> ints = integrality(m);
  std::vector<std::string> cols = names('C', m.ncols), rows = names('R', m.nrows);
  std::vector<const char*> cp = pointers(cols), rp = pointers(rows);
  CoinMpsIO mps;
  mps.messageHandler()->setLogLevel(0);
  mps.setMpsData(c.matrix, COIN_DBL_MAX, c.collb.data(), c.colub.data(), c.obj.data(), ints.data(), c.rowlb.data(),
                 c.rowub.data(), cp.data(), rp.data());
  mps.setProblemName(m.name.empty() ? "problem" : m.name.c_str());
  if (mps.writeMps(file, 0, 1, 2) != 0) return fail(p, std::string("XPRSwriteprob: cannot write \"") + file + "\"");
  if (m.sense < 0 && !patch(file, "\nROWS\n", "\n* maximisation, written as the minimisation of the negated objective\nROWS\n"))
    return fail(p, std::string("XPRSwriteprob: cannot mark the maximisation in \"") + file + "\"");
  return 0;
}

// The LP format written here: objective, rows (a ranged row as two rows, the
// second named with "_low"; free rows left out), bounds, generals.
class lp_text {
 public:
  void word(const std::string& w) {
    if (col_ + w.size() > 70) {
      out_ += "\n ";
      col_ = 1;
    }
    out_ += ' ';
    out_ += w;
    col_ += w.size() + 1;
  }
  void line(const std::string& s) {
    if (col_ > 0) out_ += '\n';
    out_ += s;
    col_ = s.size();
  }
  void end_line() {
    out_ += '\n';
    col_ = 0;
  }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
  std::size_t col_ = 0;
};

std::string number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void terms(lp_text& t, const std::vector<std::pair<int, double>>& row) {
  bool first = true;
  for (auto [j, v] : row) {
    if (v == 0) continue;
    std::string coef = v < 0 ? "- " + number(-v) : (first ? "" : "+ ") + number(v);
    t.word(coef + " C" + std::to_string(j + 1));
    first = false;
  }
  if (first) t.word("0 C1");  // an empty expression still needs a term
}

int write_lp(XPRSprob p, const char* file) {
  const model& m = p->m;
  if (m.ncols == 0) return fail(p, "XPRSwriteprob: an LP file needs at least one column");
  std::vector<std::vector<std::pair<int, double>>> rows(m.nrows);
  for (int j = 0; j < m.ncols; ++j)
    for (std::int64_t k = m.start[j]; k < m.start[j + 1]; ++k) rows[m.rowind[k]].push_back({j, m.val[k]});
  for (int r = 0; r + m.loaded_rows < m.nrows; ++r)
    for (std::int64_t k = m.add_start[r]; k < m.add_start[r + 1]; ++k)
      rows[m.loaded_rows + r].push_back({m.add_col[k], m.add_val[k]});

  lp_text t;
  t.line("\\ Problem name: " + (m.name.empty() ? std::string("problem") : m.name));
  t.end_line();
  t.line(m.sense < 0 ? "Maximize" : "Minimize");
  t.end_line();
  t.line(" obj:");
  std::vector<std::pair<int, double>> obj;
  for (int j = 0; j < m.ncols; ++j) obj.push_back({j, m.obj[j]});
  terms(t, obj);
  t.end_line();
  t.line("Subject To");
  t.end_line();
  for (int i = 0; i < m.nrows; ++i) {
    char type = m.rowtype[i];
    if (type == 'N') continue;
    std::string name = "R" + std::to_string(i + 1);
    auto one = [&](const std::string& n, const char* rel, double rhs) {
      t.line(" " + n + ":");
      terms(t, rows[i]);
      t.word(std::string(rel) + " " + number(rhs));
      t.end_line();
    };
    switch (type) {
      case 'L': one(name, "<=", m.rhs[i]); break;
      case 'G': one(name, ">=", m.rhs[i]); break;
      case 'E': one(name, "=", m.rhs[i]); break;
      case 'R':
        one(name, "<=", m.rhs[i]);
        one(name + "_low", ">=", m.rhs[i] - m.range[i]);
        break;
    }
  }
  t.line("Bounds");
  t.end_line();
  for (int j = 0; j < m.ncols; ++j) {
    std::string c = "C" + std::to_string(j + 1);
    double lo = m.lb[j], up = m.ub[j];
    if (lo == 0 && up == kInf) continue;
    if (lo == -kInf && up == kInf)
      t.line(" " + c + " free");
    else if (lo == up)
      t.line(" " + c + " = " + number(lo));
    else if (up == kInf)
      t.line(" " + c + " >= " + number(lo));
    else
      t.line(" " + (lo == -kInf ? std::string("-inf") : number(lo)) + " <= " + c + " <= " + number(up));
    t.end_line();
  }
  bool generals = false;
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') {
      if (!generals) {
        t.line("Generals");
        generals = true;
      }
      t.word("C" + std::to_string(j + 1));
    }
  if (generals) t.end_line();
  t.line("End");
  t.end_line();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fail(p, std::string("XPRSwriteprob: cannot open \"") + file + "\" for writing");
  out << t.text();
  out.close();
  if (!out) return fail(p, std::string("XPRSwriteprob: cannot write \"") + file + "\"");
  return 0;
}

}  // namespace
}  // namespace opt

extern "C" int XPRSwriteprob(XPRSprob prob, const char* file, const char* flags) {
  if (!opt::valid(prob, "XPRSwriteprob")) return 1;
  if (!prob->m.loaded) return opt::fail(prob, "XPRSwriteprob: no problem is loaded");
  if (!file || !*file) return opt::fail(prob, "XPRSwriteprob: no file name");
  if (!prob->m.qobjv.empty() || !prob->m.qrows.empty())
    return opt::fail(prob, "XPRSwriteprob: writing quadratic problems is not supported yet");
  bool lp = flags && std::string_view(flags).find('l') != std::string_view::npos;
  return lp ? opt::write_lp(prob, file) : opt::write_mps(prob, file);
}
