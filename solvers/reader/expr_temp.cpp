// Temporary stand-in until the expression reader lands: walks expressions by
// operator arity so the segment reader can be tested; the code of every
// expression is just [0, result slot].
// Delete this file when expr.cpp arrives.
#include <cstring>
#include <vector>

#include "solvers/reader/errors.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/mem.h"

namespace {
// Distinct constants; entry i is known by the negative slot -i - 1, which keeps constants apart
// from variables and results.
std::vector<double> pool;
int enter(double v) {
  // Equal values share one entry, so -0.0 finds the entry of 0.0.
  for (size_t i = 0; i < pool.size(); ++i)
    if (pool[i] == v) return -int(i) - 1;
  pool.push_back(v);
  return -int(pool.size());
}
// Next result slot. It starts at var_total, just past the slots of the variables.
int temp;
// Operand count of an opcode; -1 means a count n in the file gives n operands, -2 means it gives n
// pairs.
int arity(int op) {
  switch (op) {
    case 13: case 14: case 15: case 16: case 34: return 1;
    case 35: case 65: case 72: return 3;
    case 11: case 12: case 54: case 59: case 60: case 61: case 70: case 71: case 74: case 75: return -1;
    case 64: return -2;
    default: if (op >= 37 && op <= 53 && op != 48) return 1; return 2;
  }
}
// Reads one item, recursing through its operands, and returns its slot: negative for a constant,
// the index for a variable, a fresh number otherwise. Operand slots are dropped.
int item(read_state* rs) {
  KEL* k = rs->problem;
  int c = read_letter(rs);
  int i, n; double d; char buf[256];
  switch (c) {
    case 'n': if (k->read_items(rs, "%lf", &d) != 1) bad_line(rs); return enter(d);
    case 'l': if (k->read_items(rs, "%ld", &i) != 1) bad_line(rs); return enter(i);
    case 's': if (k->read_items(rs, "%hd", &i) != 1) bad_line(rs); return enter(i);
    case 'v': if (k->read_items(rs, "%d", &i) != 1 || i < 0 || i >= k->var_total) bad_line(rs); return i;
    case 'h': {
      if (k->binary_kind) { if (k->read_items(rs, "%d", &n) != 1 || n <= 0 || n > 255) bad_line(rs); if (fread(buf, 1, n, rs->file) != size_t(n)) bad_line(rs); }
      else { int len = 0; while ((c = getc(rs->file)) >= '0' && c <= '9') len = 10 * len + c - '0'; if (c != ':') bad_line(rs); if (fread(buf, 1, len, rs->file) != size_t(len)) bad_line(rs); getc(rs->file); }
      return temp++;
    }
    case 'f': if (k->read_items(rs, "%d %d", &i, &n) != 2 || n < 0 || n > 1000000) bad_line(rs); while (n-- > 0) item(rs); return temp++;
    case 'o': {
      if (k->read_items(rs, k->opcode_format, &i) != 1) bad_line(rs);
      int a = arity(i);
      if (a < 0) {
        if (k->read_items(rs, "%d", &n) != 1 || n < 1 || n > 1000000) bad_line(rs);
        // A count of 3 reads three items for -1 and six for -2.
        a = a == -1 ? n : 2 * n;
      }
      while (a-- > 0) item(rs);
      return temp++;
    }
  }
  bad_line(rs);
}
int* code_for(KEL* k, int s) { int* c = (int*)mem_alloc(k, 8); c[0] = 0; c[1] = s; return c; }
}  // namespace

void expr_setup(read_state* rs) {
  KEL* k = rs->problem;
  // The order matters: 0 must get slot -1, which shift_complementarity stores to make a body zero.
  pool.clear(); enter(0); enter(1); temp = k->var_total;
  // The extra record keeps the request above zero bytes when the count is 0.
  k->con_expr = (expr_rec*)mem_zalloc(k, sizeof(expr_rec) * (k->con_count + 1));
  k->lcon_expr = (expr_rec*)mem_zalloc(k, sizeof(expr_rec) * (k->lcon_count + 1));
  k->obj_expr = (expr_rec*)mem_zalloc(k, sizeof(expr_rec) * (k->obj_count + 1));
}
void expr_read_con(read_state* rs, int i) { rs->problem->con_expr[i].code = code_for(rs->problem, item(rs)); }
void expr_read_lcon(read_state* rs, int i) { rs->problem->lcon_expr[i].code = code_for(rs->problem, item(rs)); }
void expr_read_obj(read_state* rs, int i) {
  KEL* k = rs->problem; int s = item(rs);
  k->obj_expr[i].code = code_for(k, s);
  // A constant objective also goes into obj_constant: slot -3 is pool[2].
  if (s < 0 && k->obj_constant) k->obj_constant[i] = pool[-s - 1];
}
// The linear terms and the expression are read only to move past them; neither is stored.
void expr_read_defvar(read_state* rs, int, int n, int) {
  while (n-- > 0) { int v; double a; if (rs->problem->read_items(rs, "%d %lf", &v, &a) != 2) bad_line(rs); }
  item(rs);
}
void expr_finish(read_state*) {}
// Valid for negative slots only.
double expr_constant(const KEL*, int s) { return pool[-s - 1]; }
// Returns 0 for a body that is not constant, which no constant slot can equal.
int expr_const_slot(const int* code) { return code[0] == 0 && code[1] < 0 ? code[1] : 0; }
