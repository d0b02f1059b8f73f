// Code blocks: instructions are appended to large blocks; a block that cannot
// take the next instruction ends with a continuation to a new one. Every block
// keeps room for that continuation.
#include <algorithm>
#include <cstring>

#include "solvers/reader/expr_state.h"
#include "solvers/reader/mem.h"

namespace {
constexpr int block_min = 16384;
constexpr int cont_room = 4;  // 121, 120, address

bool odd(int pos) { return pos & 1; }

// Makes room for `need` words, continuing in a new block when necessary.
void reserve(parse_state* ps, int need) {
  if (ps->block && ps->pos + need + cont_room <= ps->block_words) return;
  int words = std::max(need + cont_room, block_min);
  int* nb = static_cast<int*>(mem_alloc(ps->k, sizeof(int) * static_cast<std::size_t>(words)));
  if (ps->block) {
    int* w = ps->block + ps->pos;
    if (!odd(ps->pos)) *w++ = ec_cont_al;  // the address must land 8-aligned
    w[0] = ec_cont;
    put_addr(w + 1, nb);
    ps->code_words += (w + 3) - (ps->block + ps->pos);
  }
  ps->block = nb;
  ps->block_words = words;
  ps->pos = 0;
}

int* take(parse_state* ps, int n) {
  int* w = ps->block + ps->pos;
  if (!ps->expr_start) ps->expr_start = w;
  ps->pos += n;
  ps->code_words += n;
  return w;
}
}  // namespace

int* code_take(parse_state* ps, int n) {
  if (ps->block && ps->pos + n + cont_room <= ps->block_words) {  // the common case, no call
    int* w = ps->block + ps->pos;
    if (!ps->expr_start) ps->expr_start = w;
    ps->pos += n;
    ps->code_words += n;
    return w;
  }
  reserve(ps, n);
  return take(ps, n);
}

int* code_take8(parse_state* ps, int n, int off, int variant) {
  int pad = ps->block ? odd(ps->pos + off) : 0;
  if (!ps->block || ps->pos + n + pad + cont_room > ps->block_words) {
    reserve(ps, n + 1);
    pad = odd(ps->pos + off);
  }
  if (pad) *take(ps, 1) = variant;
  return take(ps, n);
}

int* code_here(parse_state* ps) {
  reserve(ps, 0);
  return ps->block + ps->pos;
}

void put_addr(int* at, const void* p) { std::memcpy(at, &p, sizeof p); }

void emit_copy(parse_state* ps, int code, int dest, int src) {
  int* w = code_take(ps, 3);
  w[0] = code;
  w[1] = dest;
  w[2] = src;
}

int* emit_jump(parse_state* ps) {
  int* w = code_take8(ps, 3, 1, ec_jump_al);
  w[0] = ec_jump;
  return w + 1;
}

void emit_return(parse_state* ps, int slot) {
  int* w = code_take(ps, 2);
  w[0] = ec_return;
  w[1] = slot;
}
