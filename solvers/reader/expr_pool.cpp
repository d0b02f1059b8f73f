// Constant pool: each double stored once, found through a hash of its bit
// pattern; slot -1 is the first constant entered.
#include <bit>
#include <cstdint>

#include "solvers/reader/expr_state.h"

namespace {
constexpr int initial_buckets = 1023;

std::size_t bucket_of(double v, std::size_t nb) {
  auto u = std::bit_cast<std::uint64_t>(v);
  auto h = static_cast<std::uint32_t>(u >> 32) ^ static_cast<std::uint32_t>(u);
  // Bucket counts stay far below 2^32: a 32-bit division, much cheaper than
  // a 64-bit one.
  return h % static_cast<std::uint32_t>(nb);
}

void link(parse_state* ps, int i) {
  std::size_t b = bucket_of(ps->pool[i], ps->bucket.size());
  ps->chain[i] = ps->bucket[b];
  ps->bucket[b] = i;
}

void rebuild(parse_state* ps, std::size_t nb) {
  ps->bucket.assign(nb, -1);
  for (int i = 0; i < static_cast<int>(ps->pool.size()); ++i) link(ps, i);
}
}  // namespace

int pool_enter(parse_state* ps, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  if (ps->last_slot && bits == ps->last_bits) return ps->last_slot;
  if (ps->bucket.empty()) rebuild(ps, initial_buckets);
  for (int i = ps->bucket[bucket_of(v, ps->bucket.size())]; i >= 0; i = ps->chain[i])
    if (ps->pool[i] == v) {
      ps->last_bits = bits;
      return ps->last_slot = -1 - i;
    }
  ps->last_slot = 0;
  if (ps->pool.size() == ps->pool.capacity())
    ps->pool.reserve(ps->pool.empty() ? 1024 : 2 * ps->pool.size());
  ps->pool.push_back(v);
  ps->chain.push_back(-1);
  int n = static_cast<int>(ps->pool.size());
  if (static_cast<std::size_t>(n) > ps->bucket.size())
    rebuild(ps, 2 * static_cast<std::size_t>(n) + 1);
  else
    link(ps, n - 1);
  return -n;
}
