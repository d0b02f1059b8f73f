// The expression reader's state while one problem file is read. Private to the
// expr_*.cpp files.
#pragma once
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/expr.h"
#include "solvers/reader/items.h"

// What an item or instruction produced.
struct operand {
  int slot;
  int dslot = -1;      // derivative slot; -1: does not vary, or not tracked
  bool own_d = false;  // dslot belongs to a temporary and is released on use
  bool str = false;    // string-valued (string item or string if)
};

// Operand counts above this would overflow an instruction's word count.
inline constexpr int max_list = (INT_MAX - 64) / 4;

// How an operator reads and emits.
enum op_form : unsigned char {
  f_bad,
  f_arith,  // + - *: codes 1..3, tracked through entries
  f_div,
  f_fmod,
  f_pow,
  f_dim,
  f_atan2,
  f_minmax,
  f_flat1,  // unary, result does not vary
  f_abs,
  f_neg,
  f_math,  // unary with tracked form code + 1
  f_exp,
  f_flat2,  // binary, result does not vary
  f_or,
  f_and,
  f_if,
  f_if_str,
  f_implies,
  f_sum,    // list n >= 3, varies
  f_list1,  // lists whose result does not vary, n >= 1
  f_list3,  //   n >= 3
  f_plterm,
  f_call,  // imported function ("f" item)
};

// An operator whose operands are being read. The walk keeps these on a
// stack of its own, so that nesting depth costs heap, not machine stack.
struct op_frame {
  op_form form = f_bad;
  int code = 0;
  int hint = -1;  // slot the caller would like the result in
  int need = 0;   // operands still to come
  int got = 0;
  int base = 0;  // its operands start here in parse_state::args
  // or, and, if
  int dest = -1;
  int* head = nullptr;
  int* jump = nullptr;
  int* start = nullptr;    // the branch being read
  std::int64_t first = 0;  //   and its first propagation entry
  int slot_base = 0, slot_top = 0;
  bool track = false;
  operand r{-1};
  operand t{-1};  // then branch: result, extent, entries
  int* t_start = nullptr;
  int* t_end = nullptr;
  deriv_rec* t_d = nullptr;
  // piecewise-linear: n slopes, their numbers in parse_state::nums
  int n = 0;
  int nums_base = 0;
  // imported function
  func_rec* f = nullptr;
};

struct parse_state {
  KEL* k;
  read_state* rs;

  // constant pool: values in order of entry, hash chains by bit pattern
  std::vector<double> pool;
  std::vector<int> bucket;  // first constant of each bucket, -1 when empty
  std::vector<int> chain;   // next constant in the same bucket
  // the last constant found: bit pattern and slot (0: none); forgotten when a
  // constant is entered, so it always gives what the lookup would
  std::uint64_t last_bits = 0;
  int last_slot = 0;
  int neg_one = 0;  // slot of -1.0 once entered

  // code blocks
  int* block = nullptr;
  int block_words = 0;
  int pos = 0;
  int* expr_start = nullptr;  // first instruction of the expression being read
  std::int64_t code_words = 0;
  std::int64_t string_bytes = 0;

  int next_slot;  // temporaries, numbered through the whole file

  // derivative tracking of the current expression
  bool tracking = false;
  bool special = false;               // tracked dim, min, max or if seen
  int group = 0;                      // serial of the current derivative-slot group
  std::int64_t group_prop_first = 0;  // first propagation entry of the group
  int dslot_next = 0;
  int dslot_max = 0;
  std::vector<int> dslot_free;
  std::vector<char> dslot_busy;
  std::vector<int> mark;                  // var_total (from the first use): group of the last use
  std::vector<int> vdslot;                // var_total: derivative slot in that group
  std::vector<std::pair<int, int>> used;  // (slot, derivative slot) in this group
  std::vector<prop_entry*> prop_blocks;
  std::int64_t prop_count = 0;

  // defined variables
  std::vector<char> dv_varies;  // cexp_count + cexp1_count
  std::vector<int> dv1_dslot;   // single-use: derivative slot
  std::vector<int> dv1_group;   //   and its group
  int pending = 0;              // single-use ones read since the last row
  int pending_first = 0;
  int cexp1_next = 0;
  std::vector<lin_part*> pending_lin;

  int (*read_string)(read_state*) = nullptr;
  std::vector<func_call*> calls;

  // the walk
  std::vector<op_frame> frames;
  std::vector<operand> args;
  std::vector<double> nums;
};

inline bool varies(const operand& o) { return o.dslot >= 0; }

inline parse_state* pstate(read_state* rs) { return static_cast<parse_state*>(rs->parse); }

// expr_pool.cpp
int pool_enter(parse_state* ps, double v);

// expr_code.cpp: code blocks
int* code_take(parse_state* ps, int n);
// n words whose 8-byte field starts at word `off`; emits `variant` first when
// the field would not be aligned. Returns the base form.
int* code_take8(parse_state* ps, int n, int off, int variant);
int* code_here(parse_state* ps);
void put_addr(int* at, const void* p);
void emit_copy(parse_state* ps, int code, int dest, int src);
int* emit_jump(parse_state* ps);  // returns the address field to patch
void emit_return(parse_state* ps, int slot);

// expr_deriv.cpp: derivative slots and propagation entries
void deriv_group_reset(parse_state* ps);
int dslot_new(parse_state* ps);
bool dslot_release(parse_state* ps, int d);
void release(parse_state* ps, const operand& o);
void prop_add(parse_state* ps, int from, int to, int partial);
deriv_rec* deriv_span(parse_state* ps, std::int64_t first);
int use_var(parse_state* ps, int slot);  // derivative slot of a variable use
int neg_one_slot(parse_state* ps);

// expr_read.cpp: items and the walk
operand read_expr(parse_state* ps);
// The slot of an expression that is one real constant, binary, with its bytes
// at hand in the stream's buffer (the body of every linear row), read and
// counted as read_expr reads it; 0 with nothing read otherwise.
int read_lone_constant(parse_state* ps);
int read_count(parse_state* ps, int min);
int new_slots(parse_state* ps, int n);

// expr_ops.cpp: unary and binary operators
operand simple_end(parse_state* ps, const op_frame& f, const operand* a);
// Destination of a one-slot instruction may be the caller's hint.
int dest_for(parse_state* ps, int hint, int nslots);
// Result of a tracked instruction: a derivative slot of its own and one entry
// per varying operand with the slot of its partial; the operands are released.
operand tracked(parse_state* ps, int dest,
                std::initializer_list<std::pair<const operand*, int>> parts);

// expr_struct.cpp: structured forms. *_arg runs when operand i has been
// read, *_end when the last one has; the operands are at ps->args[f.base].
void or_and_arg(parse_state* ps, op_frame& f, int i, const operand& o);
void if_arg(parse_state* ps, op_frame& f, int i, const operand& o);
operand list_end(parse_state* ps, const op_frame& f, const operand* a);
operand minmax_end(parse_state* ps, const op_frame& f, const operand* a);
void plterm_start(parse_state* ps, op_frame& f);
operand plterm_end(parse_state* ps, const op_frame& f, const operand& arg);

// expr_string.cpp
void expr_choose_string_reader(parse_state* ps);

// expr_call.cpp
void call_start(parse_state* ps, op_frame& f);
operand call_end(parse_state* ps, const op_frame& f, const operand* a);
