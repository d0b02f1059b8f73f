// The expression reader's state while one problem file is read. Private to the
// expr_*.cpp files.
#pragma once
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
  int dslot = -1;       // derivative slot; -1: does not vary, or not tracked
  bool own_d = false;   // dslot belongs to a temporary and is released on use
  bool str = false;     // string-valued (string item or string if)
};

struct parse_state {
  KEL* k;
  read_state* rs;

  // constant pool: values in order of entry, hash chains by bit pattern
  std::vector<double> pool;
  std::vector<int> bucket;  // first constant of each bucket, -1 when empty
  std::vector<int> chain;   // next constant in the same bucket
  int neg_one = 0;          // slot of -1.0 once entered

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
  bool special = false;       // tracked dim, min, max or if seen
  int group = 0;              // serial of the current derivative-slot group
  std::int64_t group_prop_first = 0;  // first propagation entry of the group
  int dslot_next = 0;
  int dslot_max = 0;
  std::vector<int> dslot_free;
  std::vector<char> dslot_busy;
  std::vector<int> mark;      // var_total: group of the last use
  std::vector<int> vdslot;    // var_total: derivative slot in that group
  std::vector<std::pair<int, int>> used;  // (slot, derivative slot) in this group
  std::vector<prop_entry*> prop_blocks;
  std::int64_t prop_count = 0;

  // defined variables
  std::vector<char> dv_varies;   // cexp_count + cexp1_count
  std::vector<int> dv1_dslot;    // single-use: derivative slot
  std::vector<int> dv1_group;    //   and its group
  int pending = 0;               // single-use ones read since the last row
  int pending_first = 0;
  int cexp1_next = 0;
  std::vector<lin_part*> pending_lin;

  int (*read_string)(read_state*) = nullptr;
  std::vector<func_call*> calls;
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

// expr_read.cpp: items and operators
operand read_expr(parse_state* ps, int hint);
int read_count(parse_state* ps, int min);
int new_slots(parse_state* ps, int n);
// Destination of a one-slot instruction may be the caller's hint.
int dest_for(parse_state* ps, int hint, int nslots);
// Result of a tracked instruction: a derivative slot of its own and one entry
// per varying operand with the slot of its partial; the operands are released.
operand tracked(parse_state* ps, int dest, std::initializer_list<std::pair<const operand*, int>> parts);

// expr_struct.cpp: structured forms
operand read_or_and(parse_state* ps, int op, int hint);
operand read_if(parse_state* ps, int op, int hint);
operand read_list(parse_state* ps, int code, int min, bool sum);
operand read_minmax(parse_state* ps, int op);
operand read_plterm(parse_state* ps);

// expr_string.cpp
void expr_choose_string_reader(parse_state* ps);

// expr_call.cpp
operand read_call(parse_state* ps);
