// The bounds file: every form stores L, x and U for each variable, also when
// the file is many times the reading buffer. (Messages: tests/e2e.)
#include "solvers/transform/bounds_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "solvers/kel.h"
#include "solvers/reader/kel_alloc.h"
#include "solvers/reader/mem.h"

namespace {

// One variable's values, in the order the file holds them.
struct triple {
  double L, x, U;
};

// The process id keeps test programs that run at the same time apart; within one program each
// caller needs its own name.
std::string temp_path(const char* name) {
  return testing::TempDir() + "bnd_" + std::to_string(::getpid()) + "_" + name;
}

// Binary mode keeps "\r\n" as written. The temporary stream closes at the end of its statement, so
// the bytes are in the file before the path is returned.
std::string write(const char* name, const std::string& bytes) {
  std::string path = temp_path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Builds just enough of a record for bounds_file_read. With separate_upper the bounds lie in two
// arrays, otherwise as pairs in var_bounds; primal_start is left for the test to set.
KEL* record(int n, bool separate_upper) {
  KEL* k = KEL_alloc();
  k->var_count = n;
  const std::size_t m = std::size_t(n);
  k->var_bounds = static_cast<double*>(mem_zalloc(k, 2 * m * sizeof(double) + 8));
  if (separate_upper) k->var_upper = static_cast<double*>(mem_zalloc(k, m * sizeof(double) + 8));
  return k;
}

// Undoes either layout: in pairs, variable 2 has its bounds at indexes 4 and 5. primal_start must
// exist by now.
std::vector<triple> stored(const KEL* k) {
  std::vector<triple> out;
  for (int i = 0; i < k->var_count; ++i) {
    const double L = k->var_upper ? k->var_bounds[i] : k->var_bounds[2 * i];
    const double U = k->var_upper ? k->var_upper[i] : k->var_bounds[2 * i + 1];
    out.push_back({L, k->primal_start[i], U});
  }
  return out;
}

// A size mismatch leaves this helper at once, so the loop never indexes past the shorter vector.
void expect_same(const std::vector<triple>& got, const std::vector<triple>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    const double g[3] = {got[i].L, got[i].x, got[i].U}, w[3] = {want[i].L, want[i].x, want[i].U};
    for (int j = 0; j < 3; ++j) {
      // NaN is unequal to itself, so it needs its own check. Everything else must match exactly,
      // with no tolerance.
      if (std::isnan(w[j]))
        EXPECT_TRUE(std::isnan(g[j])) << "triple " << i << " item " << j;
      else
        EXPECT_EQ(g[j], w[j]) << "triple " << i << " item " << j;
    }
  }
}

std::string binary(const std::vector<triple>& t, bool reversed) {
  std::string s = std::string("Bounds, x; arith ") + (reversed ? "2" : "1") + "\n";
  // A zero byte separates the text header from the binary count. It is added as a character
  // because a string literal would end at it.
  s += '\0';
  auto put = [&](const void* p, std::size_t n) {
    // Each item is reversed by itself, so the order of the items stays the same in both forms.
    std::string b(static_cast<const char*>(p), n);
    if (reversed) std::reverse(b.begin(), b.end());
    s += b;
  };
  const std::int32_t n = std::int32_t(t.size());
  put(&n, 4);
  for (const triple& e : t) {
    put(&e.L, 8);
    put(&e.x, 8);
    put(&e.U, 8);
  }
  return s;
}

// Numbers as text with white space of every kind between them, so that words
// and triples fall across the ends of the buffer.
std::string text(const std::vector<triple>& t) {
  std::string s = "Bounds, x; arith 0\n   " + std::to_string(t.size()) + "\n";
  const char* gaps[] = {" ", "\t", "\n", "  \r\n", " \x01 "};
  // The gap index runs on across triples. With five gaps and three numbers a triple, every
  // position in a triple meets every gap within five triples.
  int g = 0;
  char buf[64];
  for (const triple& e : t) {
    for (double v : {e.L, e.x, e.U}) {
      // 17 significant digits bring back the same double, which the exact comparison relies on.
      // Infinities and NaN are printed as words, so the reader must accept those too.
      std::snprintf(buf, sizeof buf, "%.17g", v);
      s += buf;
      s += gaps[g++ % 5];
    }
  }
  return s;
}

// The periods 7, 5 and 11 share no factor, so 385 rows already show every mix of special and plain
// values. Row 0 is -inf, NaN, inf; row 1 is -0.1, 0.25, about 1000.33.
std::vector<triple> many(int n) {
  std::vector<triple> t;
  const double inf = std::numeric_limits<double>::infinity();
  for (int i = 0; i < n; ++i) {
    const double L = i % 7 == 0 ? -inf : -0.1 * i;
    const double U = i % 11 == 0 ? inf : 1e3 + i / 3.0;
    t.push_back({L, i % 5 == 0 ? std::nan("") : i * 0.25, U});
  }
  return t;
}

TEST(BoundsFile, CarriageReturnHeaderSetsBoundsAndCreatesStarts) {
  const std::string path = write("cr.bnd", "Bounds, x; arith 0\r\n3\n0 1 2\n-1 0 1\n0 0 0\n");
  for (bool separate : {true, false}) {
    KEL* k = record(3, separate);
    // The record keeps a pointer into path, which therefore has to live until the read is done.
    k->bounds_file = path.c_str();
    ASSERT_EQ(k->primal_start, nullptr);
    bounds_file_read(k);
    ASSERT_NE(k->primal_start, nullptr);
    expect_same(stored(k), {{0, 1, 2}, {-1, 0, 1}, {0, 0, 0}});
  }
}

TEST(BoundsFile, EveryFormReadsFilesLargerThanTheBuffer) {
  const std::vector<triple> t = many(1000);
  const struct {
    const char* name;
    std::string bytes;
  } forms[] = {
      {"text.bnd", text(t)},
      {"native.bnd", binary(t, false)},
      {"reversed.bnd", binary(t, true)},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    // Guards the point of the test: the binary forms have 24 bytes of header and count plus 1000
    // triples of 24, so 24024 against 16384.
    ASSERT_GT(f.bytes.size(), 4 * 4096u);
    const std::string path = write(f.name, f.bytes);
    KEL* k = record(int(t.size()), true);
    k->bounds_file = path.c_str();
    k->primal_start = static_cast<double*>(mem_zalloc(k, t.size() * sizeof(double)));
    double* given = k->primal_start;
    bounds_file_read(k);
    EXPECT_EQ(k->primal_start, given);  // an existing array is filled, not replaced
    expect_same(stored(k), t);
  }
}

// No white space follows the final 5, so a reader that completes a word only at a separator would
// lose the last value.
TEST(BoundsFile, LastNumberMayEndTheFile) {
  const std::string path = write("noeol.bnd", "Bounds, x; arith 0\n2\n0 1 2 3 4 5");
  KEL* k = record(2, true);
  k->bounds_file = path.c_str();
  bounds_file_read(k);
  expect_same(stored(k), {{0, 1, 2}, {3, 4, 5}});
}

}  // namespace
