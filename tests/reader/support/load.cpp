/*
 * Plays the driver's part for the tests: it makes a record, reads the header with jac0dim,
 * supplies arrays of the sizes found there and lets fg_read fill them. The finished record can be
 * turned into a text digest, so that two loads are compared as strings or one named line is picked
 * out. Helpers write and read whole files and hand out scratch directories that are removed at
 * exit.
 */
#include "load.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "solvers/reader/expr.h"
#include "solvers/reader/fg_read.h"
#include "solvers/reader/funcs.h"
#include "solvers/reader/jac0dim.h"
#include "solvers/reader/kel_alloc.h"

namespace {

// Arrays as the driver supplies them; filled with a pattern so that entries
// the reader should have set but did not show up in the digest.
template <class T>
T* driver_array(std::size_t n) {
  // At least one element is requested, because malloc(0) may return null.
  void* p = std::malloc((n ? n : 1) * sizeof(T));
  std::memset(p, 0xA5, (n ? n : 1) * sizeof(T));
  return static_cast<T*>(p);
}

void put_num(std::ostringstream& s, double v) {
  char buf[40];
  // 17 significant digits tell any two different finite doubles apart; the longest result, with
  // its blank, is 25 characters.
  std::snprintf(buf, sizeof buf, " %.17g", v);
  s << buf;
}

}  // namespace

KEL* load_problem(const std::string& stub, const load_options& o) {
  // Neither suf_declare nor jac0dim is passed k; they come after KEL_alloc, which makes the new
  // record the current one.
  KEL* k = KEL_alloc();
  if (!o.suffixes.empty()) suf_declare(o.suffixes.data(), int(o.suffixes.size()));
  for (func_rec* fr : o.funcs) {
    // Pushes the function on the front of its hash chain. This overwrites fr->next, so a func_rec
    // loaded again is linked into the newest record's chain.
    func_rec*& head = k->func_hash[func_hash_of(fr->name)];
    fr->next = head;
    head = fr;
  }
  std::FILE* f = jac0dim(stub.c_str(), long(stub.size()));
  k->want_derivs = o.want_derivs;
  k->want_starts = o.want_starts;
  const std::size_t n = std::size_t(k->var_count), m = std::size_t(k->con_count);
  const std::size_t z = std::size_t(k->jac_nonzeros);
  // Beyond 16777216 nonzeros no arrays are supplied, so such a record is not fit for
  // record_digest, which reads the bounds and column starts.
  if (z > (std::size_t(1) << 24)) {  // only the size checks are of interest
    fg_read(f, o.flags);
    return k;
  }
  k->var_bounds = driver_array<double>(n + 1);
  k->var_upper = driver_array<double>(n + 1);
  k->con_bounds = driver_array<double>(2 * m);
  k->jac_values = driver_array<double>(z + 1);
  k->jac_col_starts = driver_array<std::int64_t>(n + 2);
  k->jac_rows = driver_array<int>(z + 1);
  fg_read(f, o.flags);
  return k;
}

// Writes one line per item, as a name, a colon and the values. Optional arrays that are null get
// no line at all, so their absence shows in a comparison too.
std::string record_digest(const KEL* k) {
  std::ostringstream s;
  const int n = k->var_count, m = k->con_count, no = k->obj_count;
  s << "header:";
  for (int v :
       {k->var_count, k->con_count, k->obj_count, k->range_count, k->eqn_count, k->lcon_count,
        k->nl_con_count, k->nl_obj_count, k->cc_count, k->nl_cc_count, k->func_count,
        k->lin_bin_count, k->lin_int_count, k->cexp_count, k->cexp1_count, k->var_total})
    s << ' ' << v;
  s << "\noptions:";
  // Entry 0 is the number of options after it: a 3 there prints four numbers. No more than ten
  // entries are read.
  for (int i = 0; i <= k->vorn_options[0] && i < 10; ++i) s << ' ' << k->vorn_options[i];
  s << "\nvar_bounds:";
  for (int j = 0; j < n; ++j) put_num(s, k->var_bounds[j]), put_num(s, k->var_upper[j]);
  s << "\ncon_bounds:";
  for (int i = 0; i < 2 * m; ++i) put_num(s, k->con_bounds[i]);
  s << "\ncol_starts:";
  for (int j = 0; j <= n; ++j) s << ' ' << k->jac_col_starts[j];
  const std::int64_t nz = k->jac_col_starts[n];
  s << "\nrows:";
  // Both limits matter: wrong column starts must not lead past the end of jac_rows. If fg_read
  // left the fill pattern in the last start, nz is negative and nothing is printed.
  for (std::int64_t p = 0; p < nz && p < k->jac_nonzeros; ++p) s << ' ' << k->jac_rows[p];
  s << "\nvalues:";
  for (std::int64_t p = 0; p < nz && p < k->jac_nonzeros; ++p) put_num(s, k->jac_values[p]);
  s << "\njac_entries_read: " << k->jac_entries_read;
  for (int i = 0; i < no; ++i) {
    s << "\nobj " << i << ": sense " << int(k->obj_sense[i]) << " constant";
    put_num(s, k->obj_constant[i]);
    s << " grad";
    // Terms are printed in list order, so a different order gives a different digest.
    for (const grad_term* g = k->obj_grad[i]; g; g = g->next) {
      s << ' ' << g->varno;
      put_num(s, g->coef);
    }
  }
  if (k->con_cvar) {
    s << "\ncon_cvar:";
    for (int i = 0; i < m; ++i) s << ' ' << k->con_cvar[i];
  }
  auto starts = [&](const char* name, const double* v, const unsigned char* has, int count) {
    if (v) {
      s << '\n' << name << ':';
      for (int i = 0; i < count; ++i) put_num(s, v[i]);
    }
    if (has) {
      s << '\n' << name << "_has:";
      for (int i = 0; i < count; ++i) s << ' ' << int(has[i]);
    }
  };
  starts("primal", k->primal_start, k->has_primal_start, n);
  starts("dual", k->dual_start, k->has_dual_start, m);
  static const char* kinds[] = {"var", "con", "obj", "prob"};
  for (int kind = 0; kind < 4; ++kind) {
    const suf_desc* d = k->suffix_lists[kind];
    for (int c = 0; c < k->suffix_counts[kind]; ++c, ++d) {
      if (!(d->kind & SUF_INPUT)) continue;
      // A constraint suffix also covers the logical constraints: with m = 3, two of those and no
      // extras, five values are printed.
      const int count = (kind == 0   ? n
                         : kind == 1 ? m + k->lcon_count
                         : kind == 2 ? no
                                     : 1) +
                        d->extra + k->suffix_extra[kind];
      s << "\nsuffix " << kinds[kind] << ' ' << d->name << ':';
      for (int i = 0; i < count; ++i)
        d->real_values ? put_num(s, d->real_values[i]) : void(s << ' ' << d->int_values[i]);
    }
  }
  auto exprs = [&](const char* name, const expr_rec* e, int count) {
    for (int i = 0; i < count; ++i) {
      s << '\n' << name << ' ' << i << ':';
      // The 0 only avoids passing a null code on; the test below catches that case first. A
      // negative slot means the expression is a constant, printed by value. Other code is not
      // compared here, only noted as present.
      const int slot = e[i].code ? expr_const_slot(e[i].code) : 0;
      if (!e[i].code)
        s << " none";
      else if (slot < 0)
        put_num(s, expr_constant(k, slot));
      else
        s << " code";
    }
  };
  exprs("con", k->con_expr, m);
  exprs("lcon", k->lcon_expr, k->lcon_count);
  exprs("obj", k->obj_expr, no);
  s << '\n';
  return s.str();
}

std::string digest_line(const std::string& digest, const std::string& name) {
  std::istringstream in(digest);
  for (std::string l; std::getline(in, l);)
    if (l.compare(0, name.size() + 1, name + ":") == 0) return l;
  return "";
}

std::string write_file(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::string path = dir + "/" + name;
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string read_file(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {
// Directories made by fresh_dir, removed when the test program ends (not
// when a forked child does: it shares the list).
std::vector<std::string>& made_dirs() {
  static std::vector<std::string> dirs;
  return dirs;
}
pid_t dirs_owner;
void remove_made_dirs() {
  if (getpid() != dirs_owner) return;
  std::error_code ec;
  // The error code overload reports failure without a filesystem exception, which must not leave
  // an exit handler.
  for (const std::string& d : made_dirs()) std::filesystem::remove_all(d, ec);
}
}  // namespace

std::string fresh_dir() {
  static int serial = 0;
  if (serial == 0) {
    dirs_owner = getpid();
    made_dirs();  // constructed first, so destroyed after the handler runs
    std::atexit(remove_made_dirs);
  }
  // The process id keeps test programs running at the same time apart, the serial number keeps
  // calls within one apart.
  std::string d =
      testing::TempDir() + "reader_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
  std::filesystem::create_directories(d);
  made_dirs().push_back(d);
  return d;
}
