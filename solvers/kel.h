// The problem record: one per problem file. The entry table of evaluation
// routines comes first, then the information part that the reader fills and
// the driver and transformations read.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct KEL;
struct read_state;
struct expr_rec;     // solvers/reader/expr.h
struct defvar_rec;   // solvers/reader/expr.h
struct defvar1_rec;  // solvers/reader/expr.h
struct func_call;    // solvers/reader/expr.h
struct prop_entry;   // solvers/reader/expr.h
struct suf_desc;     // solvers/output/suffix.h
struct eval_work;    // solvers/eval

// Objective gradient term: one per entry of a "G" segment, small-pool memory.
struct grad_term {
  double coef;
  grad_term* next;
  int varno;
};

// Imported-function record, shared with the function-library loader.
struct func_rec {
  func_rec* next;
  const char* name;
  void* routine;
  int type;
  int nargs;  // n >= 0: exactly n; n < 0: at least -(n+1)
  void* info;
};

using read_items_fn = int (*)(read_state*, const char* fmt, ...);
using adjust_fn = void (*)(void* item, std::size_t size);

// Evaluation entry points. Until fg_read installs the real routines each slot
// holds a guard that reports which reader should have been called.
using objval_fn = double (*)(KEL*, int i, const double* x, int* nerror);
using objgrd_fn = void (*)(KEL*, int i, const double* x, double* g, int* nerror);
using conval_fn = void (*)(KEL*, const double* x, double* r, int* nerror);
using jacval_fn = void (*)(KEL*, const double* x, double* j, int* nerror);
using conival_fn = double (*)(KEL*, int i, const double* x, int* nerror);
using congrd_fn = void (*)(KEL*, int i, const double* x, double* g, int* nerror);
using xknown_fn = void (*)(KEL*, const double* x, int* nerror);
using hess_fn = void (*)(KEL*);  // Hessian family: never installed by this system
using ew_fn = eval_work* (*)(KEL*);

struct kel_entries {
  objval_fn objval;
  objgrd_fn objgrd;
  conval_fn conval;
  jacval_fn jacval;
  conival_fn conival;
  congrd_fn congrd;
  hess_fn hvcomp, hvcompe, hvcompd, hvcompde, hvcomps, hvcompse;
  hess_fn hvinit, hvinite;
  conival_fn lconival;  // logical constraints
  xknown_fn xknown;
  hess_fn duthes, duthese, fullhes, fullhese, sphes, sphese, sphsetup;
  ew_fn eval_workspace;
};

// Remembered allocations: a chain of blocks of 32 pointer slots; slot 0 links
// to the previous block.
struct mem_list {
  void** block;       // current block
  int used;           // slots used in the current block (1..31 hold addresses)
  std::size_t total;  // bytes requested, 256 per list block
};

struct small_pool {
  char* next;
  std::size_t left;
};

struct KEL {
  // ---- entry table and evaluation parameters (copied from a template) ----
  KEL* ring_next;
  KEL* ring_prev;
  double eval_real;  // 1.0
  int eval_int[4];   // 5, 5, 1, 100
  int want_derivs;   // 1; the driver sets 0 before reading
  int eval_int2;     // 12
  int solve_result;  // -1 until the driver sets it
  kel_entries e;

  // ---- information part (zero-filled at creation) ----
  int KELtype;  // always 2

  // command-line fields (option processing)
  int vorn_flag;
  int pending_prefix_len;
  const char* bounds_file;
  const char* output_file;
  const char* import_libs;  // -i setting

  // imported functions
  func_rec** func_table;
  func_rec* func_hash[23];

  read_items_fn read_items;
  int binary_kind;  // 0 text, 1 binary, 4 binary byte-reversed
  adjust_fn int_adjust;
  adjust_fn real_adjust;
  const char* opcode_format;  // "%d" or "%hd"

  // bounds, starts, objectives
  double* con_bounds;
  double* con_upper;
  double* primal_start;
  double* var_bounds;
  double* var_upper;
  double* dual_start;
  double* obj_constant;
  unsigned char* obj_sense;
  unsigned char* has_primal_start;
  unsigned char* has_dual_start;

  // linear parts
  double* jac_values;
  int* jac_rows;
  int* jac_col_starts32;         // always null here
  std::int64_t* jac_col_starts;  // var_count + 1
  grad_term** con_grad;
  grad_term** obj_grad;
  grad_term** con_grad0;

  // header, line 1
  int vorn_options[10];
  double option_real;
  // header, lines 2..10
  int var_count, con_count, obj_count, range_count, eqn_count, lcon_count;
  int nl_con_count, nl_obj_count, cc_count, nl_cc_count, dcc_count, zlb_count;
  int nl_net_con_count, lin_net_con_count;
  int nl_var_con_count, nl_var_obj_count, nl_var_both_count;
  int lin_net_var_count, func_count, arith_kind, header_flags;
  int lin_bin_count, lin_int_count, nl_int_both_count, nl_int_con_count, nl_int_obj_count;
  std::int64_t jac_nonzeros, grad_nonzeros;
  int jac_nonzeros_int, grad_nonzeros_int;
  int max_row_name_len, max_col_name_len;
  int cexp_both_count, cexp_con_count, cexp_obj_count, cexp1_con_count, cexp1_obj_count;

  // derived
  int con_all_count;
  int cexp_bc_count;
  int orig_var_count, var_count_named;
  int orig_con_count, con_count_named;
  int jac_row_first, jac_row_end;
  std::int64_t nl_scratch_size;
  int var_total_base, var_total;
  int cexp_count, cexp1_count;
  int prob_count;  // problem-level suffix entries: 1
  int expr_flags;
  int reader_flags;
  std::int64_t jac_entries_read;

  char* file_name;
  char* stub_end;
  std::jmp_buf* error_jump;  // never set by the driver

  int obj_no;
  int want_starts;
  int* cexp1_first_con;
  int* cexp1_first_lcon;
  int* cexp1_first_obj;
  int* con_cvar;

  // suffixes, by kind: variables, constraints, objectives, problem
  int suffix_total;
  int suffix_extra[4];
  int suffix_counts[4];
  suf_desc* suffix_lists[4];

  // expression storage sizes and constants
  std::int64_t slot_bytes, string_bytes, const_bytes, code_bytes;
  std::int64_t dslot_bytes;  // 8 x the largest derivative-slot count
  std::int64_t prop_bytes;   // propagation entries stored
  double* constants;

  // expression code extras
  prop_entry** prop_blocks;  // propagation entries, prop_block_size each
  int prop_block_count;
  std::int64_t prop_count;
  func_call** func_calls;  // by call number
  int func_call_count;
  int plterm_count;     // piecewise-linear terms read
  void* mblk_free[30];  // memory blocks: free list per class
  unsigned long mblk_serial[30];

  mem_list mem;
  small_pool pool;

  int defvar_code_count;
  int** defvar_code;

  int* var_map;
  int* con_map;
  int* var_map_inverse;
  // modeling-system indices reported as 0 in the solution file: count, then indices
  int* var_zero_list;
  int* con_zero_list;

  expr_rec* con_expr;
  expr_rec* lcon_expr;
  expr_rec* obj_expr;
  defvar_rec* defvar;
  defvar1_rec* defvar1;
  defvar_rec** defvar_lists[3];  // kind-2 defined variables per shared group

  void* parse;   // expression-reader state while reading
  void* objrep;  // objective replacement records
  void* names;   // name tables read from .row/.col
  void* exit_callbacks;

  eval_work* eval_ws;  // evaluation workspace, made when fg_read installs the entries
  int** obj_absent;    // per objective: ascending variables missing from its
                       // linear part, ending with -1 (gradient evaluation)
  void* funcs;         // imported functions: registration order, reset callbacks
};

// The current problem record: the one KEL_alloc returned last.
extern KEL* cur_KEL;
