// Instruction lengths, for walks that visit the code in storage order.
#include "solvers/reader/expr.h"

// Steps over code words in storage order, without evaluating or following jumps. expr_insn moves
// past block links and one-word alignment variants to a real instruction, expr_insn_words gives
// its length, and expr_next combines them. It does not stop at a return, so the caller must know
// where to end.
const int* expr_insn(const int* w) {
  for (;;) {
    switch (w[0]) {
      case ec_cont:
        w = static_cast<const int*>(expr_addr(w + 1));
        break;
      case ec_cont_al:
      case ec_jump_al:
      case ec_min_t_al:
      case ec_max_t_al:
      case ec_if_al:
      case ec_if_t_al:
      case ec_implies_al:
      case ec_pow_cbase_al:
      case ec_dim_t_al:
      case ec_and_al:
      case ec_or_al:
      case ec_plterm_al:
      case ec_plterm_t_al:
        ++w;
        break;
      default:
        return w;
    }
  }
}

// These lengths must match what the emitters reserve; a wrong one makes the walk read operands as
// instructions.
int expr_insn_words(const KEL* k, const int* w) {
  switch (w[0]) {
    case ec_return:
      return 2;
    case ec_floor:
    case ec_ceil:
    case ec_abs:
    case ec_abs_t:
    case ec_neg:
    case ec_not:
    case ec_copy:
    case ec_copy_str:
    case ec_jump:
    case ec_cont:
      return 3;
    case ec_min:
    case ec_max:
    case ec_sumlist:
    case ec_count:
    case ec_numberof:
    case ec_numberofs:
    case ec_forall:
    case ec_exists:
    case ec_alldiff:
    case ec_somesame:
      return 3 + w[2];
    case ec_min_t:
    case ec_max_t:
      return 3 + 3 * w[2];
    case ec_dim_t:
      return 6;
    case ec_or:
    case ec_and:
      return 5;
    case ec_if:
    case ec_implies:
      return 15;
    case ec_if_t:
      return 19;
    case ec_plterm:
    case ec_plterm_t:
      // With three slopes there are five numbers of two words each, 15 words in all.
      return 5 + 2 * (2 * w[3] - 1);
    case ec_call:
    case ec_call_t: {
      // Needs func_calls, which expr_finish fills in.
      const func_call* c = k->func_calls[w[2]];
      return 3 + c->nr + c->ns;
    }
    case ec_pow_cbase:
      return 8;
    case ec_string:
      return w[2];
    default:
      // The ranges rely on the order of the codes, and must be tested before the fallback of four
      // words.
      if (w[0] >= ec_tanh && w[0] <= ec_atanh_t) return 3;
      if (w[0] >= ec_atan && w[0] <= ec_acos_t) return 3;
      if (w[0] >= ec_jump_al) return 1;  // alignment words
      return 4;                          // binary forms
  }
}

const int* expr_next(const KEL* k, const int* w) { return expr_insn(w + expr_insn_words(k, w)); }
