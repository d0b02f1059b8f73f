// Large problem files for the reader benchmark: m rows of `per_row` entries
// over n = m columns, each row's columns distinct, increasing and within a
// band of 100 around the row's index (a structured model), written in
// the text encoding or the binary one (4-byte integers, native byte order).
// Coefficients are half small integers, half reals in shortest round-trip
// form, as a modeling system writes them. With `quadratic`, the objective
// also holds a sum of squares over every tenth variable.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/nl_writer.h"

namespace bench {

struct problem_shape {
  long rows;
  int per_row;
  bool binary;
  bool quadratic;
};

// Writes the problem and returns its number of Jacobian nonzeros.
inline long write_problem(const std::string& path, const problem_shape& s) {
  const long m = s.rows, n = s.rows;
  const long nz = m * s.per_row;
  const long nq = s.quadratic ? n / 10 : 0;
  std::mt19937_64 rng(12345);
  std::vector<std::vector<std::int32_t>> cols(static_cast<std::size_t>(m));
  std::vector<long> col_count(std::size_t(n), 0);
  std::uniform_int_distribution<long> pick(-50, 50);
  for (long i = 0; i < m; ++i) {
    auto& r = cols[std::size_t(i)];
    while (r.size() < std::size_t(s.per_row)) {
      std::int32_t c = std::int32_t((i + pick(rng) + n) % n);
      if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
    }
    std::sort(r.begin(), r.end());
    for (auto c : r) ++col_count[std::size_t(c)];
  }
  std::uniform_real_distribution<double> real(-100, 100);
  std::uniform_int_distribution<int> small(1, 9);
  auto coef = [&](long i) { return i % 2 ? double(small(rng)) : real(rng); };

  char head[256];
  std::snprintf(head, sizeof head,
                "%c0\n %ld %ld 1 0 0\n 0 %d\n 0 0\n 0 %ld\n 0 0 %d 0\n 0 0\n %ld %ld\n 0 0\n"
                " 0 0 0 0 0\n",
                s.binary ? 'b' : 'g', n, m, s.quadratic ? 1 : 0, nq, s.binary ? 1 : 0, nz, n);
  nl_out w(path, s.binary);
  w.header(head);
  for (long i = 0; i < m; ++i) {
    w.key('C').i(i).end();
    w.key('n').n(0).end();
  }
  w.key('O').i(0).i(0).end();
  if (nq) {
    w.key('o').i(54).end();
    w.i(nq).end();
    for (long j = 0; j < nq; ++j) {
      w.key('o').i(5).end();
      w.key('v').i(10 * j).end();
      w.key('n').n(2).end();
    }
  } else {
    w.key('n').n(0).end();
  }
  w.key('r').end();
  for (long i = 0; i < m; ++i) {
    w.key(i % 3 ? '1' : '0');
    if (i % 3 == 0) w.n(-real(rng) - 100);
    w.n(real(rng) + 100).end();
  }
  w.key('b').end();
  for (long j = 0; j < n; ++j) {
    w.key(j % 4 ? '2' : '0').n(0);
    if (j % 4 == 0) w.n(double(small(rng)));
    w.end();
  }
  w.key('k').i(n - 1).end();
  long run = 0;
  for (long j = 0; j + 1 < n; ++j) w.i(run += col_count[std::size_t(j)]).end();
  for (long i = 0; i < m; ++i) {
    w.key('J').i(i).i(s.per_row).end();
    for (auto c : cols[std::size_t(i)]) w.i(c).n(coef(c)).end();
  }
  w.key('G').i(0).i(n).end();
  for (long j = 0; j < n; ++j) w.i(j).n(coef(j)).end();
  return nz;
}

}  // namespace bench
