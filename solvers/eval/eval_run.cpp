/*
 * Interprets expression code: a loop reads the opcode at p, computes on the slots of v that the
 * following ints name, and advances p by the instruction's length or to a stored address. A return
 * instruction hands back one slot's value. Failure leaves the result unset, though slots written
 * before it keep their new values.
 */
#include "solvers/eval/eval_run.h"

#include <cstring>

#include "solvers/reader/expr.h"

namespace {
// The address is stored across int cells that may not be aligned for a pointer, so it is copied
// out bytewise.
const int* target_at(const int* p) {
  const int* t;
  std::memcpy(&t, p, sizeof t);
  return t;
}
}  // namespace

bool run_code(double* v, const int* p, double* result) {
  for (;;) {
    switch (p[0]) {
      case ec_return:
        *result = v[p[1]];
        return true;
      case ec_add:
        v[p[1]] = v[p[2]] + v[p[3]];
        p += 4;
        break;
      case ec_sub:
        v[p[1]] = v[p[2]] - v[p[3]];
        p += 4;
        break;
      case ec_mul:
        v[p[1]] = v[p[2]] * v[p[3]];
        p += 4;
        break;
      case ec_div:
      case ec_div_a: {
        double b = v[p[3]];
        if (b == 0) return false;  // a NaN divisor is not 0
        v[p[1]] = v[p[2]] / b;
        // This variant also leaves the derivative by the dividend in the slot after the result.
        if (p[0] == ec_div_a) v[p[1] + 1] = 1 / b;
        p += 4;
        break;
      }
      case ec_neg:
        v[p[1]] = -v[p[2]];
        p += 3;
        break;
      case ec_sumlist: {
        double s = 0;
        // The operand count sits in p[2]: three operands make an instruction of 3 + 3 = 6 ints.
        for (int i = 0; i < p[2]; ++i) s += v[p[3 + i]];
        v[p[1]] = s;
        p += 3 + p[2];
        break;
      }
      case ec_pow2:
      case ec_pow2_t: {
        double a = v[p[2]];
        v[p[1]] = a * a;
        if (p[0] == ec_pow2_t) v[p[1] + 1] = 2 * a;
        p += 4;  // the exponent slot holds the constant 2
        break;
      }
      case ec_jump:
      case ec_cont:
        p = target_at(p + 1);
        break;
      // In these forms one extra int precedes the address, hence p + 2 instead of p + 1.
      case ec_jump_al:
      case ec_cont_al:
        p = target_at(p + 2);
        break;
      default:
        return false;
    }
  }
}
