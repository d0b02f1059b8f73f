#include "support/nl_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "solvers/reader/fg_read.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// Sum of the counts on the first line of every segment with this letter.
long segment_total(const std::string& body, char letter) {
  long total = 0;
  std::istringstream in(body);
  for (std::string l; std::getline(in, l);) {
    int i, n;
    if (!l.empty() && l[0] == letter && std::sscanf(l.c_str() + 1, "%d %d", &i, &n) == 2)
      total += n;
  }
  return total;
}

// The "k" segment for the "J" segments of body: cumulative column counts.
std::string column_starts(const std::string& body, int n) {
  std::vector<long> count(std::size_t(n > 0 ? n : 1), 0);
  std::istringstream in(body);
  int left = 0;
  for (std::string l; std::getline(in, l);) {
    int i, c;
    double a;
    if (left > 0) {
      if (std::sscanf(l.c_str(), "%d %lf", &c, &a) == 2 && c >= 0 && c < n) ++count[c];
      --left;
    } else if (!l.empty() && l[0] == 'J' && std::sscanf(l.c_str() + 1, "%d %d", &i, &c) == 2) {
      left = c;
    }
  }
  std::string k = "k" + std::to_string(n - 1) + "\n";
  long sum = 0;
  for (int j = 0; j + 1 < n; ++j) k += std::to_string(sum += count[j]) + "\n";
  return k;
}

template <class T>
T* array(std::size_t n) {
  auto* p = static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)));
  return p;
}

}  // namespace

std::vector<suf_decl> nl_suffixes;

std::string ex(const std::string& items) {
  std::istringstream in(items);
  std::string out;
  for (std::string w; in >> w;) out += w + "\n";
  return out;
}

std::string nl_text(const nl_dims& d, const std::string& body) {
  std::ostringstream h;
  h << "g3 1 1 0\n"
    << ' ' << d.n << ' ' << d.m << ' ' << d.no << " 0 " << d.eqn << ' ' << d.lcon << "\n"
    << ' ' << d.nlc << ' ' << d.nlo << "\n 0 0\n"
    << ' ' << d.nlvc << ' ' << d.nlvo << ' ' << d.nlvb << "\n 0 0 0 1\n"
    << ' ' << d.lin_bin << ' ' << d.lin_int << ' ' << d.nl_int_both << ' ' << d.nl_int_con << ' '
    << d.nl_int_obj << '\n'
    << ' ' << segment_total(body, 'J') << ' ' << segment_total(body, 'G') << "\n " << d.row_name_len
    << ' ' << d.col_name_len << "\n"
    << ' ' << d.cexp_both << ' ' << d.cexp_con << ' ' << d.cexp_obj << ' ' << d.cexp1_con << ' '
    << d.cexp1_obj << '\n';
  std::string text = body;
  if (d.m > 0) {
    std::size_t j = text.compare(0, 1, "J") == 0 ? 0 : text.find("\nJ");
    j = j == std::string::npos ? text.size() : j == 0 ? 0 : j + 1;
    text.insert(j, column_starts(body, d.n));
  }
  return h.str() + text;
}

KEL* read_nl(const nl_dims& d, const std::string& body, std::string* stub_out) {
  static int serial = 0;
  std::string dir =
      testing::TempDir() + "transform_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  std::filesystem::create_directories(dir);
  std::string stub = dir + "/t";
  std::ofstream(stub + ".nl", std::ios::binary) << nl_text(d, body);
  if (stub_out) *stub_out = stub;
  return read_stub(stub, d.flags);
}

KEL* read_stub(const std::string& stub, int flags) {
  KEL* k = KEL_alloc();
  if (!nl_suffixes.empty()) suf_declare(nl_suffixes.data(), static_cast<int>(nl_suffixes.size()));
  std::FILE* f = jac0dim(stub.c_str(), long(stub.size()));
  k->want_derivs = 0;
  const std::size_t n = std::size_t(k->var_count) + 1, m = std::size_t(k->con_count) + 1;
  const std::size_t z = std::size_t(k->jac_nonzeros) + 1;
  k->var_bounds = array<double>(n);
  k->var_upper = array<double>(n);
  k->con_bounds = array<double>(2 * m);
  k->jac_values = array<double>(z);
  k->jac_col_starts = array<std::int64_t>(n + 1);
  k->jac_rows = array<int>(z);
  fg_read(f, flags);
  return k;
}

double var_lo(const KEL* k, int j) { return k->var_bounds[j]; }
double var_up(const KEL* k, int j) { return k->var_upper[j]; }
double con_lo(const KEL* k, int i) {
  return k->con_upper ? k->con_bounds[i] : k->con_bounds[2 * i];
}
double con_up(const KEL* k, int i) {
  return k->con_upper ? k->con_upper[i] : k->con_bounds[2 * i + 1];
}

std::vector<std::pair<int, double>> cells(const grad_term* g) {
  std::vector<std::pair<int, double>> v;
  for (; g; g = g->next) v.emplace_back(g->varno, g->coef);
  return v;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
