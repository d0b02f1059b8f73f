// Large problem files for the reader benchmark: m rows of `per_row` entries
// over n = m columns, each row's columns distinct, increasing and within a
// band of 100 around the row's index (a structured model), written in
// the text encoding or the binary one (4-byte integers, native byte order).
// Coefficients are half small integers, half reals in shortest round-trip
// form, as a modeling system writes them. With `quadratic`, the objective
// also holds a sum of squares over every tenth variable.
#pragma once
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

struct problem_shape {
  long rows;
  int per_row;
  bool binary;
  bool quadratic;
};

class problem_writer {
 public:
  problem_writer(std::FILE* f, bool binary) : f_(f), binary_(binary) {}

  void letter(char c) { std::fputc(c, f_); }
  void end() {
    if (!binary_) std::fputc('\n', f_);
  }
  void num(long v) {
    if (binary_) {
      std::int32_t x = std::int32_t(v);
      std::fwrite(&x, 4, 1, f_);
      return;
    }
    sep();
    char buf[24];
    std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
  }
  void real(double v) {
    if (binary_) {
      std::fwrite(&v, 8, 1, f_);
      return;
    }
    sep();
    char buf[32];
    std::fwrite(buf, 1, std::size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf), f_);
  }
  // Starts a line that has no letter (the numbers of a segment's body).
  void line() { first_ = true; }
  void after_letter() { first_ = true; }

 private:
  void sep() {
    if (!first_) std::fputc(' ', f_);
    first_ = false;
  }
  std::FILE* f_;
  bool binary_;
  bool first_ = true;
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

  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fprintf(f,
               "%c0\n %ld %ld 1 0 0\n 0 %d\n 0 0\n 0 %ld\n 0 0 %d 0\n 0 0\n %ld %ld\n 0 0\n"
               " 0 0 0 0 0\n",
               s.binary ? 'b' : 'g', n, m, s.quadratic ? 1 : 0, nq, s.binary ? 1 : 0, nz, n);
  problem_writer w(f, s.binary);
  for (long i = 0; i < m; ++i) {
    w.letter('C'), w.after_letter(), w.num(i), w.end();
    w.letter('n'), w.after_letter(), w.real(0), w.end();
  }
  w.letter('O'), w.after_letter(), w.num(0), w.num(0), w.end();
  if (nq) {
    w.letter('o'), w.after_letter(), w.num(54), w.end();
    w.line(), w.num(nq), w.end();
    for (long j = 0; j < nq; ++j) {
      w.letter('o'), w.after_letter(), w.num(5), w.end();
      w.letter('v'), w.after_letter(), w.num(10 * j), w.end();
      w.letter('n'), w.after_letter(), w.real(2), w.end();
    }
  } else {
    w.letter('n'), w.after_letter(), w.real(0), w.end();
  }
  w.letter('r'), w.end();
  for (long i = 0; i < m; ++i) {
    w.letter(i % 3 ? '1' : '0'), w.after_letter();
    if (i % 3 == 0) w.real(-real(rng) - 100);
    w.real(real(rng) + 100), w.end();
  }
  w.letter('b'), w.end();
  for (long j = 0; j < n; ++j) {
    w.letter(j % 4 ? '2' : '0'), w.after_letter(), w.real(0);
    if (j % 4 == 0) w.real(double(small(rng)));
    w.end();
  }
  w.letter('k'), w.after_letter(), w.num(n - 1), w.end();
  long run = 0;
  for (long j = 0; j + 1 < n; ++j) w.line(), w.num(run += col_count[std::size_t(j)]), w.end();
  for (long i = 0; i < m; ++i) {
    w.letter('J'), w.after_letter(), w.num(i), w.num(s.per_row), w.end();
    for (auto c : cols[std::size_t(i)]) w.line(), w.num(c), w.real(coef(c)), w.end();
  }
  w.letter('G'), w.after_letter(), w.num(0), w.num(n), w.end();
  for (long j = 0; j < n; ++j) w.line(), w.num(j), w.real(coef(j)), w.end();
  std::fclose(f);
  return nz;
}

}  // namespace bench
