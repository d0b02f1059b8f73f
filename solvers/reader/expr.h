// Expression code read from the problem file: the interface between the
// segment reader and the expression reader, and the layout of the code that
// the transformations walk and the evaluator runs.
//
// Value slots: s < 0 constant -s of the pool (-1 is 0.0, -2 is 1.0);
// 0 <= s < var_total_base variables; var_total_base <= s < var_total defined
// variables (shared first, then single-use); s >= var_total temporaries.
// The evaluator's workspace is [constants reversed | slot 0 ...], so that
// (constants + ncon)[s] is constant slot s.
//
// Code is a sequence of 32-bit words, one instruction after another; see
// `expr_code` for the codes and the layouts. An 8-byte field (address,
// pointer, double) is always 8-byte aligned: when it would not be, one word
// holding the alignment variant of the code comes first and the complete base
// form follows it (the evaluator skips the variant word).
#pragma once
#include <cstdint>
#include <cstring>

#include "solvers/kel.h"
#include "solvers/reader/items.h"

// Instruction codes. Layouts ("dest" is the slot written, operands are slots):
//   return           0, result
//   binary           code, dest, a, b
//   unary            code, dest, a
//   list             code, dest, n, n operand slots
//                    (min_t/max_t: then n pointers to deriv_rec, null for an
//                    operand that does not vary)
//   copy             101 (numeric) or 102 (string), dest, source
//   jump             100, address                (variant 104)
//   continue         120, address of next block  (variant 121)
//   string           99, slot, words of the whole item, chars, zero-terminated
//   or / and         26 / 27, dest, a, address after the whole form
//                    (variants 115 / 114); b's code follows, then a copy of
//                    b's result into dest unless b wrote dest itself
//   if               35 / 36 / 90, dest, cond, then-result, else-result,
//                    5 addresses: then start, else start, then end,
//                    else end, end of the whole form (15 words); 36, the
//                    form of every if in a tracked expression, adds 2
//                    deriv_rec pointers (then, else). Variants 109 / 110 / 111.
//                    65 (string if) uses 35 with string copies; 72 uses 90.
//                    The condition's code comes before the header; the then
//                    code ends with a copy into dest (when needed) and a jump
//                    to the end; the else code ends with a copy. "then end"
//                    and "else end" are the positions after each branch's own
//                    code, before its copy.
//   piecewise-linear 82 / 83, dest, arg, n, start, 2n-1 doubles (slopes and
//                    breakpoints alternating); variants 116 / 117
//   pow, constant base 98, dest, a, b, doubles a and ln a; variant 112
//   dim tracked      16, dest, a, b, deriv_rec pointer; variant 113
//   function call    94 / 95, dest, call number, numeric argument slots,
//                    string argument slots (counts in the func_call record)
// A tracked instruction (derivatives recorded, some operand varies) writes its
// value to dest and the partials it computes to dest+1, dest+2 (one per
// partial that is neither a constant nor an operand value): codes 5, 6, 9, 11,
// 12, 14, 24, the tracked unary functions 38..71 (not exp 51, which is its own
// partial), 83, 97, 98 take one partial slot; 7, 13, 16, 61 two; 95 one per
// varying numeric argument. The partial of a varying subtrahend or negation
// is the constant -1, entered in the pool when first needed.
enum expr_code : int {
  ec_return = 0,
  ec_add = 1,
  ec_sub,
  ec_mul,
  ec_div,
  ec_div_a,
  ec_div_b,
  ec_div_ab,  // 4..7
  ec_fmod,
  ec_fmod_b,  // 8, 9
  ec_pow,
  ec_pow_a,
  ec_pow_b,
  ec_pow_ab,
  ec_pow_int,  // 10..14
  ec_dim,
  ec_dim_t,  // 15, 16
  ec_min,
  ec_min_t,
  ec_max,
  ec_max_t,  // 17..20
  ec_floor,
  ec_ceil,
  ec_abs,
  ec_abs_t,
  ec_neg,  // 21..25
  ec_or,
  ec_and,  // 26, 27
  ec_lt,
  ec_le,
  ec_eq,
  ec_ge,
  ec_gt,
  ec_ne,  // 28..33
  ec_not,
  ec_if,
  ec_if_t,  // 34..36
  ec_tanh,
  ec_tanh_t,
  ec_tan,
  ec_tan_t,
  ec_sqrt,
  ec_sqrt_t,  // 37..42
  ec_sinh,
  ec_sinh_t,
  ec_sin,
  ec_sin_t,
  ec_log10,
  ec_log10_t,  // 43..48
  ec_log,
  ec_log_t,
  ec_exp,  // 49..51
  ec_cosh,
  ec_cosh_t,
  ec_cos,
  ec_cos_t,
  ec_atanh,
  ec_atanh_t,  // 52..57
  ec_atan2,
  ec_atan2_a,
  ec_atan2_b,
  ec_atan2_ab,  // 58..61
  ec_atan,
  ec_atan_t,
  ec_asinh,
  ec_asinh_t,
  ec_asin,
  ec_asin_t,  // 62..67
  ec_acosh,
  ec_acosh_t,
  ec_acos,
  ec_acos_t,  // 68..71
  ec_sumlist,
  ec_intdiv,
  ec_precision,
  ec_round,
  ec_trunc,  // 72..76
  ec_count,
  ec_numberof,
  ec_numberofs,  // 77..79
  ec_cnt_le,
  ec_cnt_ge,  // 80, 81
  ec_plterm,
  ec_plterm_t,  // 82, 83
  ec_cnt_eq,
  ec_cnt_gt,
  ec_cnt_lt,
  ec_cnt_ne,  // 84..87
  ec_forall,
  ec_exists,
  ec_implies,
  ec_iff,  // 88..91
  ec_alldiff,
  ec_somesame,  // 92, 93
  ec_call,
  ec_call_t,  // 94, 95
  ec_pow2,
  ec_pow2_t,
  ec_pow_cbase,  // 96..98
  ec_string,
  ec_jump,
  ec_copy,
  ec_copy_str,  // 99..102
  ec_jump_al = 104,
  ec_min_t_al = 107,
  ec_max_t_al,
  ec_if_al,
  ec_if_t_al,
  ec_implies_al,  // 107..111
  ec_pow_cbase_al,
  ec_dim_t_al,
  ec_and_al,
  ec_or_al,  // 112..115
  ec_plterm_al,
  ec_plterm_t_al,  // 116, 117
  ec_cont = 120,
  ec_cont_al = 121,
};

// Derivative propagation entry: the derivative at `from` contributes
// partial-slot value times itself to the derivative at `to` (derivative
// slots, numbered per expression). Entries are numbered through the whole
// file and stored in KEL::prop_blocks, prop_block_size per block.
struct prop_entry {
  int from;
  int to;
  int partial;  // value slot (a constant slot for fixed partials)
};
inline constexpr int prop_block_size = 8190;

// The entries of one expression, branch or instruction.
struct deriv_rec {
  std::int64_t first;  // number of the first entry
  int count;
  int dslots;        // derivative slots used (expressions only)
  int result_dslot;  // -1 when the result does not vary
  int nused;         // expressions only: variables and shared defined
  int* used;         //   variables used, pairs (slot, derivative slot)
};

// Linear part of a defined variable: `count` terms follow the header.
struct lin_term {
  std::int64_t var;  // variable number
  double coef;
};
struct lin_part {
  int count;
  int owner;  // the defined variable's slot
};
inline lin_term* lin_terms(lin_part* p) { return reinterpret_cast<lin_term*>(p + 1); }
inline const lin_term* lin_terms(const lin_part* p) {
  return reinterpret_cast<const lin_term*>(p + 1);
}

// Dependency list of a shared defined variable: `count` sorted slots follow,
// the first `nvars` of them plain variables.
struct dep_list {
  int count;
  int nvars;
  int kind;  // 0, 1 or 2 (2: also kept in forward form)
};
inline int* dep_slots(dep_list* d) { return reinterpret_cast<int*>(d + 1); }
inline const int* dep_slots(const dep_list* d) { return reinterpret_cast<const int*>(d + 1); }

// Constraint, logical constraint or objective.
struct expr_rec {
  int* code;             // first instruction
  deriv_rec* d;          // null unless tracked
  int* defvars_used;     // null unless tracked: count, then sorted slots
  lin_part** cexp1_lin;  // null, or null-terminated: linear parts of this
                         //   row's single-use defined variables, newest first
  int cexp1_first;       // first single-use defined variable of the row
                         //   (0-based among the single-use ones)
  int cexp1_count;
};

// Shared defined variable: element slot - var_total_base of KEL::defvar.
struct defvar_rec {
  int* code;
  deriv_rec* d;     // backward form
  deriv_rec* dfwd;  // kind 2 only: the same entries, run forward
  lin_part* lin;    // null without linear terms
  dep_list* deps;
};

// Single-use defined variable: element slot - var_total_base - cexp_count of
// KEL::defvar1.
struct defvar1_rec {
  int* code;
  lin_part* lin;
};

// Imported-function call site; the instruction's call number indexes
// KEL::func_calls.
struct func_call {
  func_rec* f;
  int dest;
  int nr;  // numeric arguments
  int ns;  // string arguments
  int* rslots;
  int* sslots;
  double* ra;  // argument values, for the evaluator
  const char** sa;
  int nvary;  // numeric arguments that vary (tracked calls only)
};

// Allocates the expression records (con_expr, lcon_expr, obj_expr, defvar,
// defvar1), the cexp1-first arrays (count + 1 elements each, when there are
// single-use defined variables) and the parse state (constant pool with 0 and
// 1 entered first, code area, value slots, string reader chosen from
// binary_kind); called once, before the segments, after the header counts and
// var_total are set.
void expr_setup(read_state* rs);
// Expression that follows a "C", "L" or "O" line (the line's items read and i
// checked). expr_read_obj also sets obj_constant[i] (when that array exists)
// for an objective that is a single constant.
void expr_read_con(read_state* rs, int i);
void expr_read_lcon(read_state* rs, int i);
void expr_read_obj(read_state* rs, int i);
// "V" segment: defined variable slot k (shifted and checked) with n linear
// terms (their lines still unread) and its expression.
void expr_read_defvar(read_state* rs, int k, int n, int owner);
// End of file: copy shared defined-variable code, build the lists, store the
// sizes, release the constant hash and copy the pool into `constants`.
void expr_finish(read_state* rs);
// Releases the parse state of a read that a fault ended before expr_finish;
// nothing when none is left. For programs that read many problems.
void expr_abandon(KEL* k);

// Value of constant slot s (< 0), during or after reading.
double expr_constant(const KEL* k, int s);
// Slot of the code's result when the code is a single return of a constant
// slot, else 0.
int expr_const_slot(const int* code);
// The string reader of the file's encoding: reads an "h" item after its
// letter, emits the string instruction and returns its slot. Reads rs->file
// directly (getc / fread), like the letters.
int expr_read_string(read_state* rs);

// Words of the instruction at w (an alignment word counts 1), and the
// instruction that follows it in storage order, through continuations. Calls
// (94, 95) need the record's func_calls, so use these after reading.
int expr_insn_words(const KEL* k, const int* w);
const int* expr_next(const KEL* k, const int* w);
// Skips continuations and alignment words: the instruction proper at w.
const int* expr_insn(const int* w);
// The 8-byte field at w.
inline const void* expr_addr(const int* w) {
  const void* p;
  std::memcpy(&p, w, sizeof p);
  return p;
}
