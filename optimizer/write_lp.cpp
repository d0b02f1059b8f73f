// The problem as an LP file of our own (CoinUtils' LP writer mishandles free
// rows and columns with only an upper bound, and has no quadratic terms):
// objective, rows (a ranged row as two rows, the second named with "_low";
// free rows left out), bounds, generals. Quadratic terms go in brackets:
// "[ ... ] / 2" in the objective (c'x + 1/2 x'Hx), "[ ... ]" in a row
// (a'x + x'Qx), with x^2 as "C1 ^ 2" and products as "C1 * C2". A column
// that appears nowhere else has a zero objective term, so that it is part
// of the problem read back. An indicator row reads "R1: C2 = 1 -> ...",
// sets go in an SOS section ("s1: S1:: C1:1 C2:2").
#include <fstream>
#include <string>
#include <vector>

#include "optimizer/quad_forms.h"
#include "optimizer/write_prob.h"

namespace opt {
namespace {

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

// "c name" with the sign that joins it to what came before.
std::string signed_term(double v, const std::string& name, bool first) {
  return (v < 0 ? "- " + number(-v) : (first ? "" : "+ ") + number(v)) + " " + name;
}

// An expression: linear terms (zero ones too where keep says so), then the
// quadratic form in brackets (the objective's halved). An empty one still
// needs a term.
void expression(lp_text& t, const std::vector<int>& cols, const std::vector<double>& vals,
                const sym_matrix* q, bool objective, const std::vector<char>* keep = nullptr) {
  bool first = true;
  for (std::size_t k = 0; k < cols.size(); ++k) {
    if (vals[k] == 0 && !(keep && (*keep)[k])) continue;
    t.word(signed_term(vals[k], col_name(cols[k]), first));
    first = false;
  }
  if (q && !q->empty()) {
    t.word(first ? "[" : "+ [");
    bool inner_first = true;
    for (int j = 0; j < q->n; ++j)
      for (int k = q->start[j]; k < q->start[j + 1]; ++k) {
        int i = q->row[k];
        double v = i == j ? q->val[k] : 2 * q->val[k];  // x'Qx counts an off-diagonal pair twice
        t.word(signed_term(v, i == j ? col_name(j) + " ^ 2" : col_name(j) + " * " + col_name(i),
                           inner_first));
        inner_first = false;
      }
    t.word(objective ? "] / 2" : "]");
    first = false;
  }
  if (first) t.word("0 C1");
}

}  // namespace

int write_lp(XPRSprob p, const char* file) {
  const model& m = p->m;
  if (m.ncols == 0) return fail(p, "XPRSwriteprob: an LP file needs at least one column");
  row_lists rows = linear_rows(m);
  std::vector<const sym_matrix*> form(m.nrows, nullptr);
  std::vector<row_form> forms = row_forms(m);
  for (const row_form& f : forms) form[f.row] = &f.q;
  sym_matrix h = objective_hessian(m);

  lp_text t;
  t.line("\\ Problem name: " + (m.name.empty() ? std::string("problem") : m.name));
  t.end_line();
  t.line(m.sense < 0 ? "Maximize" : "Minimize");
  t.end_line();
  t.line(" obj:");
  std::vector<int> all(m.ncols);
  for (int j = 0; j < m.ncols; ++j) all[j] = j;
  std::vector<char> unseen(m.ncols, 1);
  for (int j = 0; j < m.ncols; ++j) unseen[j] = m.obj[j] == 0;
  for (const auto& cols : rows.col)
    for (int j : cols) unseen[j] = 0;
  for (std::size_t k = 0; k < m.qobj1.size(); ++k) unseen[m.qobj1[k]] = unseen[m.qobj2[k]] = 0;
  for (const quad_row& q : m.qrows)
    for (std::size_t k = 0; k < q.col1.size(); ++k) unseen[q.col1[k]] = unseen[q.col2[k]] = 0;
  expression(t, all, m.obj, &h, true, &unseen);
  t.end_line();
  std::vector<int> ind_of(m.nrows, -1);
  for (std::size_t k = 0; k < m.ind_row.size(); ++k) ind_of[m.ind_row[k]] = static_cast<int>(k);
  t.line("Subject To");
  t.end_line();
  for (int i = 0; i < m.nrows; ++i) {
    char type = m.rowtype[i];
    if (type == 'N') continue;
    auto one = [&](const std::string& n, const char* rel, double rhs) {
      t.line(" " + n + ":");
      if (int k = ind_of[i]; k >= 0)
        t.word(col_name(m.ind_col[k]) + (m.ind_comp[k] == 1 ? " = 1 ->" : " = 0 ->"));
      expression(t, rows.col[i], rows.val[i], form[i], false);
      t.word(std::string(rel) + " " + number(rhs));
      t.end_line();
    };
    switch (type) {
      case 'L':
        one(row_name(i), "<=", m.rhs[i]);
        break;
      case 'G':
        one(row_name(i), ">=", m.rhs[i]);
        break;
      case 'E':
        one(row_name(i), "=", m.rhs[i]);
        break;
      case 'R':
        one(row_name(i), "<=", m.rhs[i]);
        one(row_name(i) + "_low", ">=", m.rhs[i] - m.range[i]);
        break;
    }
  }
  t.line("Bounds");
  t.end_line();
  for (int j = 0; j < m.ncols; ++j) {
    std::string c = col_name(j);
    double lo = m.lb[j], up = m.ub[j];
    if (lo == 0 && up == kInf) continue;
    if (lo == -kInf && up == kInf)
      t.line(" " + c + " free");
    else if (lo == up)
      t.line(" " + c + " = " + number(lo));
    else if (up == kInf)
      t.line(" " + c + " >= " + number(lo));
    else {
      std::string from = lo == -kInf ? "-inf" : number(lo);
      t.line(" " + from + " <= " + c + " <= " + number(up));
    }
    t.end_line();
  }
  bool generals = false;
  for (int j = 0; j < m.ncols; ++j)
    if (m.coltype[j] != 'C') {
      if (!generals) {
        t.line("Generals");
        generals = true;
      }
      t.word(col_name(j));
    }
  if (generals) t.end_line();
  if (!m.settype.empty()) {
    t.line("SOS");
    t.end_line();
    for (std::size_t k = 0; k < m.settype.size(); ++k) {
      t.line(" s" + std::to_string(k + 1) + ": S" + m.settype[k] + "::");
      for (std::int64_t e = m.setstart[k]; e < m.setstart[k + 1]; ++e)
        t.word(col_name(m.setind[e]) + ":" + number(m.setref[e]));
      t.end_line();
    }
  }
  t.line("End");
  t.end_line();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fail(p, std::string("XPRSwriteprob: cannot open \"") + file + "\" for writing");
  out << t.text();
  out.close();
  if (!out) return fail(p, std::string("XPRSwriteprob: cannot write \"") + file + "\"");
  return 0;
}

}  // namespace opt
