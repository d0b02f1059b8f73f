// Life of the expression reader over one file: records and parse state before
// the segments, and at the end the tables the evaluator and the
// transformations use. The parse state itself is released.
#include <algorithm>

#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

namespace {
// Counts from the header; a negative one describes nothing.
int count(int n) { return n > 0 ? n : 0; }

template <class T>
T* zarray(KEL* k, int n) {
  // Zero filling matters for the records: give_code recognizes one without an expression by its
  // null code.
  return static_cast<T*>(mem_zalloc(k, sizeof(T) * static_cast<std::size_t>(n > 0 ? n : 0)));
}

// One entry more than there are rows, so that row i can run from first[i] up to, but not
// including, first[i + 1].
int* first_array(KEL* k, int rows, int start) {
  int* a = zarray<int>(k, count(rows) + 1);
  std::fill(a, a + count(rows) + 1, start);
  return a;
}

// Rows without a segment of their own: non-decreasing ranges, and the
// constant 0 as their code.
void close_rows(int* first, int rows) {
  // The running maximum gives skipped rows an empty range: 0 0 3 0 5 becomes 0 0 3 3 5. expr_setup
  // makes these arrays only if there are single-use defined variables.
  if (first)
    for (int i = 0; i < rows; ++i) first[i + 1] = std::max(first[i + 1], first[i]);
}

// One shared [0, -1] for every record the file left without code.
template <class R>
void give_code(parse_state* ps, R* recs, int n, int*& zero) {
  for (int i = 0; i < n; ++i)
    if (!recs[i].code) {
      // zero is passed by reference through all the calls in expr_finish, so the block is emitted
      // at most once, and only if some record needs it.
      if (!zero) {
        ps->expr_start = nullptr;
        // Slot -1 is the constant 0.0 because expr_setup enters that value first.
        emit_return(ps, -1);
        zero = ps->expr_start;
      }
      recs[i].code = zero;
    }
}

// Pointers to the records in [from, to) whose deps are of kind 2, closed by a null pointer. The
// first pass only sizes the array. The flag is set only for a list that has entries.
defvar_rec** kind2_list(KEL* k, int from, int to, int flag) {
  int n = 0;
  for (int j = from; j < to; ++j) n += k->defvar[j].deps && k->defvar[j].deps->kind == 2;
  auto** l = static_cast<defvar_rec**>(mem_alloc(k, sizeof(defvar_rec*) * (n + 1)));
  n = 0;
  for (int j = from; j < to; ++j)
    if (k->defvar[j].deps && k->defvar[j].deps->kind == 2) l[n++] = &k->defvar[j];
  l[n] = nullptr;
  if (n) k->expr_flags |= flag;
  return l;
}
}  // namespace

void expr_setup(read_state* rs) {
  KEL* k = rs->problem;
  auto* ps = new parse_state;
  ps->k = k;
  ps->rs = rs;
  rs->parse = k->parse = ps;
  // The order is fixed: 0.0 gets slot -1 and 1.0 gets slot -2. give_code returns -1, and
  // propagation entries use -2 as a partial of one.
  pool_enter(ps, 0.0);
  pool_enter(ps, 1.0);
  // Temporaries are numbered after all the variables, so the two never share a slot.
  ps->next_slot = count(k->var_total);
  ps->dv_varies.assign(count(k->cexp_count) + count(k->cexp1_count), 0);
  ps->dv1_dslot.assign(count(k->cexp1_count), -1);
  ps->dv1_group.assign(count(k->cexp1_count), -1);
  expr_choose_string_reader(ps);

  k->con_expr = zarray<expr_rec>(k, k->con_count);
  k->lcon_expr = zarray<expr_rec>(k, k->lcon_count);
  k->obj_expr = zarray<expr_rec>(k, k->obj_count);
  k->defvar = zarray<defvar_rec>(k, k->cexp_count);
  k->defvar1 = zarray<defvar1_rec>(k, k->cexp1_count);
  if (k->cexp1_count > 0) {
    k->cexp1_first_con = first_array(k, k->con_count, 0);
    // Ranges of logical constraints and objectives begin after the single-use variables that
    // belong to constraints.
    k->cexp1_first_lcon = first_array(k, k->lcon_count, count(k->cexp1_con_count));
    k->cexp1_first_obj = first_array(k, k->obj_count, count(k->cexp1_con_count));
  }
}

void expr_finish(read_state* rs) {
  parse_state* ps = pstate(rs);
  KEL* k = ps->k;

  int* zero = nullptr;
  // Comes before the tables and totals below: it may still emit code, and defvar_code copies the
  // code pointers it fills in.
  give_code(ps, k->con_expr, k->con_count, zero);
  give_code(ps, k->lcon_expr, k->lcon_count, zero);
  give_code(ps, k->obj_expr, k->obj_count, zero);
  give_code(ps, k->defvar, k->cexp_count, zero);
  give_code(ps, k->defvar1, k->cexp1_count, zero);
  close_rows(k->cexp1_first_con, k->con_count);
  close_rows(k->cexp1_first_lcon, k->lcon_count);
  close_rows(k->cexp1_first_obj, k->obj_count);

  const int nd = count(k->cexp_count);
  k->defvar_code_count = nd;
  k->defvar_code = static_cast<int**>(mem_alloc(k, sizeof(int*) * nd));
  for (int j = 0; j < nd; ++j) k->defvar_code[j] = k->defvar[j].code;
  const int both = std::clamp(k->cexp_both_count, 0, nd);
  // The clamps keep the three ranges inside the array whatever the counts say. With nd 5, both 2
  // and cexp_con_count 2 they are [0,2), [2,4) and [4,5); with cexp_con_count 9 the last one is
  // empty.
  const int bc = std::clamp(both + k->cexp_con_count, both, nd);
  k->defvar_lists[0] = kind2_list(k, 0, both, 64);
  k->defvar_lists[1] = kind2_list(k, both, bc, 128);
  k->defvar_lists[2] = kind2_list(k, bc, nd, 256);

  // slot -s is element (count - s) of `constants`
  int nc = static_cast<int>(ps->pool.size());
  k->constants = static_cast<double*>(mem_alloc(k, sizeof(double) * nc));
  std::reverse_copy(ps->pool.begin(), ps->pool.end(), k->constants);

  int nb = static_cast<int>(ps->prop_blocks.size());
  k->prop_blocks = static_cast<prop_entry**>(mem_alloc(k, sizeof(prop_entry*) * nb));
  // Only the pointers are copied. The blocks themselves outlive the parse state.
  std::copy(ps->prop_blocks.begin(), ps->prop_blocks.end(), k->prop_blocks);
  k->prop_block_count = nb;
  k->prop_count = ps->prop_count;

  int nf = static_cast<int>(ps->calls.size());
  k->func_calls = static_cast<func_call**>(mem_alloc(k, sizeof(func_call*) * nf));
  std::copy(ps->calls.begin(), ps->calls.end(), k->func_calls);

  k->dslot_bytes = 8 * static_cast<std::int64_t>(ps->dslot_max);
  k->slot_bytes = 8 * static_cast<std::int64_t>(ps->next_slot);
  k->const_bytes = 8 * static_cast<std::int64_t>(nc);
  k->prop_bytes = static_cast<std::int64_t>(sizeof(prop_entry)) * ps->prop_count;
  k->code_bytes = 4 * ps->code_words;
  k->string_bytes = ps->string_bytes;

  delete ps;
  rs->parse = k->parse = nullptr;
}

// Also harmless after expr_finish, which leaves a null pointer here.
void expr_abandon(KEL* k) {
  delete static_cast<parse_state*>(k->parse);
  k->parse = nullptr;
}

// Works during and after reading, although the order is reversed in between. With three constants,
// slot -1 is pool[0] at first and constants[2] later.
double expr_constant(const KEL* k, int s) {
  if (k->parse) return static_cast<const parse_state*>(k->parse)->pool[-1 - s];
  return k->constants[k->const_bytes / 8 + s];
}

// A constant expression is a lone return of a negative slot. 0 means anything else, including no
// code at all.
int expr_const_slot(const int* code) {
  return code && code[0] == ec_return && code[1] < 0 ? code[1] : 0;
}
